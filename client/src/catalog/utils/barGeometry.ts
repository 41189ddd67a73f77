import { DAY_WIDTH, MIN_BAR_DAYS } from '../constants/scheduleLayout';
import { DAY_MS, localDayAndMinute, localMidnight } from './localClock';
import type { SchedulePeriod } from './schedulePeriod';

/** The first moment of the period and the last (23:59:59.999 of its last day), in ms. */
export function periodBounds(period: SchedulePeriod): { from: number; to: number } {
  return { from: localMidnight(period.start), to: localMidnight(period.end) + DAY_MS - 1 };
}

const dayNumber = (day: string) => Date.parse(`${day}T00:00:00Z`) / DAY_MS;

/** Days (with the fraction of the day: hour / 24 + minute / 1440) from the period start to a moment. */
export function dayOffset(periodStart: string, ms: number): number {
  const { day, minute } = localDayAndMinute(ms);
  return day - dayNumber(periodStart) + minute / 1440;
}

export interface Bar {
  left: number;
  width: number;
  /** Offsets in days, for hit tests and tests. */
  startDay: number;
  endDay: number;
}

/**
 * Where a booking from `start` to `end` (ms) is drawn in the period, or null when it lies wholly
 * outside.
 */
export function barGeometry(period: SchedulePeriod, start: number, end: number): Bar | null {
  const { from, to } = periodBounds(period);
  if (Number.isNaN(start) || Number.isNaN(end) || end < from || start > to) return null;
  const startDay = dayOffset(period.start, Math.max(start, from));
  const endDay = Math.min(period.days, dayOffset(period.start, Math.min(end, to)));
  return {
    startDay,
    endDay,
    left: startDay * DAY_WIDTH,
    width: Math.max(MIN_BAR_DAYS, endDay - startDay) * DAY_WIDTH,
  };
}

/** Offset of the now line from the grid's left edge, or null when today is not shown. */
export function nowLineLeft(period: SchedulePeriod, now: number, nameColumn: number): number | null {
  const { from, to } = periodBounds(period);
  if (now < from || now > to) return null;
  return nameColumn + dayOffset(period.start, now) * DAY_WIDTH;
}
