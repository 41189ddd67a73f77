/** Amounts as the service and the form write them ("1000.00", 1000, "") compared by exact value. */
export { sameMoney } from '../../pricing';

/** Moments compared as instants: the service may write the same moment differently. */
export function sameInstant(a: string | null | undefined, b: string | null | undefined): boolean {
  if (!a || !b) return !a && !b;
  const left = Date.parse(a);
  const right = Date.parse(b);
  return Number.isNaN(left) || Number.isNaN(right) ? a === b : left === right;
}
