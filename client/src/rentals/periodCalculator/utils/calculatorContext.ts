import { periodAtEnd, type PeriodContext, type PriceInput, type WorkPattern } from '../../pricing';
import type { OrderWeekday, PaymentScheduleDay } from '../../schedule/types/Schedule';
import { isRentRow } from '../../schedule/utils/dayStates';
import { formatDate } from '../../../services/core/formats/formatDate';

const patternOf = (weekday: WorkPattern | null): WorkPattern | null =>
  weekday ? { work_days: weekday.work_days, rest_days: weekday.rest_days, rest_weekdays: weekday.rest_weekdays } : null;

/** Patterns compared by their days (no record works every day). */
const patternKey = (pattern: WorkPattern | null) =>
  JSON.stringify([Number(pattern?.work_days ?? 7), Number(pattern?.rest_days ?? 0), (pattern?.rest_weekdays ?? []).map(Number).sort((a, b) => a - b)]);
const samePattern = (a: WorkPattern | null, b: WorkPattern | null) => patternKey(a) === patternKey(b);

/**
 * The day context of the calculator. The schedule's rows hold the saved pattern's days off
 * and the user's own marks alike; with a new pattern only the marks that differ from the
 * saved pattern (the user's own) and the start date's mark (whether the first day is free)
 * are kept, so the new pattern decides the other days.
 */
export function calculatorContext(input: PriceInput, rows: PaymentScheduleDay[], saved: OrderWeekday | null, chosen: WorkPattern | null): PeriodContext {
  const rentRows = rows.filter(isRentRow);
  const pattern = chosen ? patternOf(chosen) : patternOf(saved);
  if (samePattern(pattern, patternOf(saved))) {
    return { pattern, schedule: Object.fromEntries(rentRows.map((row) => [row.date, !!row.weekend])) };
  }
  const savedDaysOff = new Set(periodAtEnd(input, { pattern: patternOf(saved), schedule: {} }).rest_dates);
  const startDate = input.rent_start ? formatDate(input.rent_start, 'YYYY-MM-DD') : null;
  const own = rentRows.filter((row) => row.date === startDate || !!row.weekend !== savedDaysOff.has(row.date));
  return { pattern, schedule: Object.fromEntries(own.map((row) => [row.date, !!row.weekend])) };
}
