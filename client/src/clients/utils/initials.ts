/** The first letters of the first two words; quotes and other marks are passed over ("ТОО «Арман»" gives "ТА"). */
export function initials(name: string): string {
  return (name.match(/[\p{L}\p{N}]+/gu) ?? [])
    .slice(0, 2)
    .map((word) => word[0].toUpperCase())
    .join('');
}
