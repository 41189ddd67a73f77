/** Amounts from the service are decimal strings; empty or non-numeric ones count as 0. */
export function parseAmount(value: string | number | null | undefined): number {
  const number = typeof value === 'number' ? value : Number.parseFloat(String(value ?? '').replace(/\s/g, ''));
  return Number.isFinite(number) ? number : 0;
}

/** "₸ 12 000.00": the symbol, a blank, two decimals and thousands split by blanks. */
export function formatReceiptMoney(value: string | number | null | undefined, currency: string): string {
  const amount = parseAmount(value);
  const fixed = Math.abs(amount).toFixed(2);
  const [whole, fraction] = fixed.split('.');
  const grouped = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
  const sign = amount < 0 && fixed !== '0.00' ? '-' : '';
  return `${currency} ${sign}${grouped}.${fraction}`;
}
