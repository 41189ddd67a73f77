import { type Decimal, divRound, formatDecimal, parseDecimal, SCALE, ZERO } from './decimal';

/**
 * Money for the screens: read leniently (empty, non-numeric or out-of-range counts as 0) into the
 * same exact decimal the price engine counts in, so sums and comparisons never pass through
 * binary fractions.
 */
export function money(value: unknown): Decimal {
  return typeof value === 'bigint' ? value : parseDecimal(value) ?? ZERO;
}

/** The amount as exact text with two places ("1234.50"), as the service writes money. */
export function moneyText(value: unknown): string {
  return formatDecimal(money(value), 2);
}

export function sumMoney(values: Iterable<unknown>): Decimal {
  let sum = ZERO;
  for (const value of values) sum += money(value);
  return sum;
}

export function sameMoney(a: unknown, b: unknown): boolean {
  return money(a) === money(b);
}

/** `percent` % of the amount in whole money units, halves up. */
export function wholePercentOf(value: Decimal, percent: number): Decimal {
  return divRound(value * BigInt(percent), 100n * SCALE) * SCALE;
}
