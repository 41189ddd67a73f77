import dayjs, { type Dayjs } from 'dayjs';
import { DAY_WIDTH, MIN_BAR_DAYS } from '../constants/scheduleLayout';
import type { SchedulePeriod } from './schedulePeriod';
import { LOCAL_ZONE } from '../../services/core/formats/toLocalZone';

/** The first moment of the period and the last (23:59:59.999 of its last day), local time. */
export function periodBounds(period: SchedulePeriod): { from: Dayjs; to: Dayjs } {
  return {
    from: dayjs.tz(period.start, LOCAL_ZONE).startOf('day'),
    to: dayjs.tz(period.end, LOCAL_ZONE).endOf('day'),
  };
}

/** Days (with the fraction of the day) from the period start to a local moment. */
export function dayOffset(periodStart: string, moment: Dayjs): number {
  const whole = dayjs.utc(moment.format('YYYY-MM-DD')).diff(dayjs.utc(periodStart), 'day');
  return whole + moment.hour() / 24 + moment.minute() / 1440;
}

export interface Bar {
  left: number;
  width: number;
  /** Offsets in days, for hit tests and tests. */
  startDay: number;
  endDay: number;
}

/**
 * Where a booking from `start` to `end` (local moments) is drawn in the period, or null when it
 * lies wholly outside.
 */
export function barGeometry(period: SchedulePeriod, start: Dayjs, end: Dayjs): Bar | null {
  const { from, to } = periodBounds(period);
  if (!start.isValid() || !end.isValid() || end.isBefore(from) || start.isAfter(to)) return null;
  const clippedStart = start.isBefore(from) ? from : start;
  const clippedEnd = end.isAfter(to) ? to : end;
  const startDay = dayOffset(period.start, clippedStart);
  const endDay = Math.min(period.days, dayOffset(period.start, clippedEnd));
  return {
    startDay,
    endDay,
    left: startDay * DAY_WIDTH,
    width: Math.max(MIN_BAR_DAYS, endDay - startDay) * DAY_WIDTH,
  };
}

/** Offset of the now line from the grid's left edge, or null when today is not shown. */
export function nowLineLeft(period: SchedulePeriod, now: Dayjs, nameColumn: number): number | null {
  const { from, to } = periodBounds(period);
  if (now.isBefore(from) || now.isAfter(to)) return null;
  return nameColumn + dayOffset(period.start, now) * DAY_WIDTH;
}
