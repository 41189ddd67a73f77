/** "1234567.50" → "1 234 567.50": plain spaces between groups of three digits of the whole part. */
export function groupDigits(fixed: string): string {
  const [whole, fraction] = fixed.split('.');
  const grouped = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
  return fraction === undefined ? grouped : `${grouped}.${fraction}`;
}
