import dayjs from 'dayjs';
import customParseFormat from 'dayjs/plugin/customParseFormat';
import { MAX_DAYS } from '../constants/scheduleLayout';

dayjs.extend(customParseFormat);

const DAY = 'YYYY-MM-DD';

/** The days the schedule shows: first and last as "YYYY-MM-DD", and how many. */
export interface SchedulePeriod {
  start: string;
  end: string;
  days: number;
}

export interface PeriodQuery {
  start_at?: string | null;
  end_at?: string | null;
  month?: string | null;
}

function strictDay(value: string | null | undefined, format = DAY) {
  if (!value) return null;
  const parsed = dayjs(value, format, true);
  return parsed.isValid() ? parsed : null;
}

const wholeDays = (from: string, to: string) => dayjs(to, DAY).diff(dayjs(from, DAY), 'day');

/** From `start` for `days` days, at least 1 and at most the grid's limit. */
export function periodFrom(start: string, days: number): SchedulePeriod {
  const count = Math.min(MAX_DAYS, Math.max(1, Math.floor(days)));
  return { start, end: dayjs(start, DAY).add(count - 1, 'day').format(DAY), days: count };
}

/** The month of `today` ("YYYY-MM-DD", the local day). */
export function monthPeriod(month: dayjs.Dayjs): SchedulePeriod {
  const start = month.startOf('month').format(DAY);
  return periodFrom(start, month.daysInMonth());
}

/**
 * The period of the address query: both days when valid (swapped when reversed), else a valid
 * month, else the month of `today`.
 */
export function resolvePeriod(query: PeriodQuery, today: string): SchedulePeriod {
  let start = strictDay(query.start_at);
  let end = strictDay(query.end_at);
  if (start && end) {
    if (end.isBefore(start)) [start, end] = [end, start];
    return periodFrom(start.format(DAY), wholeDays(start.format(DAY), end.format(DAY)) + 1);
  }
  const month = strictDay(query.month, 'YYYY-MM');
  return monthPeriod(month ?? dayjs(today, DAY));
}

export function isCurrentMonth(period: SchedulePeriod, today: string): boolean {
  const current = monthPeriod(dayjs(today, DAY));
  return current.start === period.start && current.end === period.end;
}

/**
 * The address query for the filters and period: empty values dropped, the period left out when
 * it is exactly the current month, and never a month.
 */
export function scheduleAddressQuery(filters: Record<string, unknown>, period: SchedulePeriod, today: string): Record<string, string> {
  const query: Record<string, string> = {};
  for (const [key, value] of Object.entries(filters)) {
    if (key === 'month' || key === 'start_at' || key === 'end_at') continue;
    if (value === undefined || value === null || value === '') continue;
    query[key] = String(value);
  }
  if (!isCurrentMonth(period, today)) {
    query.start_at = period.start;
    query.end_at = period.end;
  }
  return query;
}
