import { ceilDivInt, DAY_MS, dayOf, MINUTE_MS } from '../utils/moments';

/** How an order counts its days. */
export interface DayCounting {
  /** Daily billing: calendar days, days off skipped. */
  daily: boolean;
  offsetMs: number;
  /** Day numbers of days off, ascending, without repeats. */
  restDays: number[];
}

function countBefore(sorted: number[], day: number): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sorted[middle] < day) low = middle + 1;
    else high = middle;
  }
  return low;
}

/**
 * Rent days between two moments. Not daily: every started 24 hours. Daily: the calendar days
 * from the start's day to the day of (end − 1 minute), days off skipped.
 */
export function countDays(start: number | null, end: number | null, counting: DayCounting): number {
  if (start === null || end === null) return 0;
  if (!counting.daily) return Math.max(ceilDivInt(end - start, DAY_MS), 0);
  const first = dayOf(start, counting.offsetMs);
  const last = dayOf(end - MINUTE_MS, counting.offsetMs);
  if (last < first) return 0;
  const rest = countBefore(counting.restDays, last + 1) - countBefore(counting.restDays, first);
  return last - first + 1 - rest;
}
