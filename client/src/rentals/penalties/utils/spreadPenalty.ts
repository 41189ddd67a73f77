import { type Decimal, formatDecimal, parseDecimal, ZERO } from '../../pricing/utils/decimal';

/** Millionths in one cent. */
const CENT = 10_000n;

export type SpreadProblem = 'amount' | 'min_amount' | 'distribute';

export interface SpreadResult {
  /** Amount per ticked day ("YYYY-MM-DD"), paid days included. */
  days: Map<string, Decimal>;
  /** What is already paid and cannot be taken back. */
  minimum: Decimal;
  problem: SpreadProblem | null;
}

/** A penalty amount as typed: above 0 in whole cents, else null. */
export function penaltyAmount(amount: unknown): Decimal | null {
  const total = typeof amount === 'string' && amount.trim() === '' ? null : parseDecimal(amount);
  return total === null || total <= ZERO || total % CENT !== ZERO ? null : total;
}

/**
 * Spreads a penalty over the ticked days. Days already paid keep their amounts; the rest is
 * divided among the unpaid ticked days in whole cents, the remainder cents going one each to the
 * first of them in the order they were ticked. An amount below the paid part, or one that cannot
 * be spread entirely, is reported so the form can refuse to save.
 */
export function spreadPenalty(amount: unknown, ticked: readonly string[], paid: ReadonlyMap<string, Decimal>): SpreadResult {
  const days = new Map<string, Decimal>(paid);
  let minimum = ZERO;
  for (const kept of paid.values()) minimum += kept;
  const total = penaltyAmount(amount);
  if (total === null) return { days, minimum, problem: 'amount' };
  if (total < minimum) return { days, minimum, problem: 'min_amount' };
  const unpaid = [...new Set(ticked)].filter((day) => !paid.has(day));
  const rest = (total - minimum) / CENT;
  if (rest > 0n && unpaid.length === 0) return { days, minimum, problem: 'distribute' };
  const count = BigInt(Math.max(unpaid.length, 1));
  const share = rest / count;
  const extra = rest % count;
  unpaid.forEach((day, index) => days.set(day, (share + (BigInt(index) < extra ? 1n : 0n)) * CENT));
  return { days, minimum, problem: null };
}

/** The spread as the service stores it: sorted by date, only days with something to pay. */
export function penaltySchedules(days: ReadonlyMap<string, Decimal>, ids: ReadonlyMap<string, number> = new Map()) {
  return [...days]
    .filter(([, amount]) => amount > ZERO)
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([date, amount]) => {
      const id = ids.get(date);
      return { ...(id === undefined ? {} : { id }), date, amount: formatDecimal(amount, 2) };
    });
}
