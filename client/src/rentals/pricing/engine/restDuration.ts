import type { PriceInput } from '../types/PriceInput';
import { floorDivInt, midnightOf, parseDay, parseMoment } from '../utils/moments';
import { readDayCounting } from './priceOrder';

/**
 * Seconds of the days off (`rest_dates`) inside the order's period: a whole day each, except
 * that the start date counts from the order's start to the next midnight and the end date from
 * its midnight to the order's end. The engine's `rest_duration` for daily orders with a
 * weekday record.
 */
export function restDuration(input: PriceInput): number {
  const { offsetMs } = readDayCounting(input);
  const start = parseMoment(input.rent_start, offsetMs)?.at ?? null;
  const end = parseMoment(input.rent_end, offsetMs)?.at ?? null;
  if (start === null || end === null) return 0;
  const days = new Set((Array.isArray(input.rest_dates) ? input.rest_dates : []).map(parseDay));
  let restMs = 0;
  for (const day of days) {
    if (day === null) continue;
    const from = Math.max(midnightOf(day, offsetMs), start);
    const to = Math.min(midnightOf(day + 1, offsetMs), end);
    if (to > from) restMs += to - from;
  }
  return floorDivInt(restMs, 1000);
}
