import { toNumber } from '../../../services/core/formats/utils/toNumber';

/** Amounts as the service and the form write them ("1000.00", 1000, "") compared by value. */
export function sameMoney(a: unknown, b: unknown): boolean {
  return (toNumber(a) ?? 0) === (toNumber(b) ?? 0);
}

/** Moments compared as instants: the service may write the same moment differently. */
export function sameInstant(a: string | null | undefined, b: string | null | undefined): boolean {
  if (!a || !b) return !a && !b;
  const left = Date.parse(a);
  const right = Date.parse(b);
  return Number.isNaN(left) || Number.isNaN(right) ? a === b : left === right;
}
