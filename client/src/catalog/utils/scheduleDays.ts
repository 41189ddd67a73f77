import dayjs from 'dayjs';
import type { SchedulePeriod } from './schedulePeriod';

export interface ScheduleDay {
  date: string;
  weekday: string;
  dayOfMonth: number;
  /** "D MMM" on the first column and on each month's first day. */
  label: string | null;
  weekend: boolean;
  monthStart: boolean;
  today: boolean;
}

/** The header cells of the period (weekday names in the current date locale). */
export function scheduleDays(period: SchedulePeriod, today: string): ScheduleDay[] {
  const first = dayjs(period.start, 'YYYY-MM-DD');
  return Array.from({ length: period.days }, (_, i) => {
    const day = first.add(i, 'day');
    const date = day.format('YYYY-MM-DD');
    const monthStart = day.date() === 1;
    return {
      date,
      weekday: day.format('dd'),
      dayOfMonth: day.date(),
      label: i === 0 || monthStart ? day.format('D MMM') : null,
      weekend: day.day() === 0 || day.day() === 6,
      monthStart,
      today: date === today,
    };
  });
}

/**
 * The grid's row lines, day lines and weekend shading as one background of the body (no element
 * per day): the weekend tile is one week wide, placed at the first Saturday shown.
 */
export function dayBackground(days: ScheduleDay[], left: number, dayWidth: number, rowHeight: number) {
  const firstSaturday = days.findIndex((day) => dayjs(day.date, 'YYYY-MM-DD').day() === 6);
  const weekendAt = left + (firstSaturday < 0 ? days.length : firstSaturday) * dayWidth;
  return {
    backgroundImage: [
      `linear-gradient(to bottom, transparent ${rowHeight - 1}px, #f0f0f0 ${rowHeight - 1}px)`,
      `linear-gradient(to right, #f0f0f0 1px, transparent 1px)`,
      firstSaturday < 0 ? 'none' : `linear-gradient(to right, #fafafa ${2 * dayWidth}px, transparent ${2 * dayWidth}px)`,
    ].join(', '),
    backgroundSize: `100% ${rowHeight}px, ${dayWidth}px 100%, ${7 * dayWidth}px 100%`,
    backgroundPosition: `0 0, ${left}px 0, ${weekendAt}px 0`,
  };
}
