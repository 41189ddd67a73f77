import dayjs from 'dayjs';
import { LOCAL_ZONE, toLocalZone } from '../../../services/core/formats/toLocalZone';

export const RANGE_PRESETS = ['for_the_current_year', 'for_the_current_month', 'last_month', 'for_all_time'] as const;
export type RangePreset = (typeof RANGE_PRESETS)[number];

export interface DayRange {
  start_at: string;
  end_at: string;
}

const day = (value: dayjs.Dayjs) => value.format('YYYY-MM-DD');

/**
 * The days a preset of the list's date filter stands for, counted on the Almaty calendar.
 * "All time" starts on the day the tenant was created; without that day there is no such
 * preset (null).
 */
export function presetRange(preset: RangePreset, tenantCreatedAt: string | null | undefined, today = dayjs().tz(LOCAL_ZONE)): DayRange | null {
  switch (preset) {
    case 'for_the_current_year':
      return { start_at: day(today.startOf('year')), end_at: day(today.endOf('year')) };
    case 'for_the_current_month':
      return { start_at: day(today.startOf('month')), end_at: day(today.endOf('month')) };
    case 'last_month': {
      const previous = today.startOf('month').subtract(1, 'month');
      return { start_at: day(previous), end_at: day(previous.endOf('month')) };
    }
    case 'for_all_time': {
      const created = tenantCreatedAt ? toLocalZone(tenantCreatedAt) : null;
      if (!created?.isValid()) return null;
      const end = today.endOf('year');
      return { start_at: day(created.isAfter(end) ? end : created), end_at: day(end) };
    }
  }
}
