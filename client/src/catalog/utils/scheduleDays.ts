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
