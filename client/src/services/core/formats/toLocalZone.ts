import dayjs, { type Dayjs } from 'dayjs';
import timezone from 'dayjs/plugin/timezone';
import utc from 'dayjs/plugin/utc';

dayjs.extend(utc);
dayjs.extend(timezone);

export const LOCAL_ZONE = 'Asia/Almaty';

const TIME_PART = /[T ](\d{1,2}:\d{2}.*)$/;
const EXPLICIT_ZONE = /(Z|GMT|UTC|[+-]\d{2}(:?\d{2})?)$/i;

/**
 * A moment as shown to users, in the Almaty zone. Text with an explicit zone is converted;
 * text without one is already Almaty wall-clock time; dates and numbers are converted.
 */
export function toLocalZone(value: string | number | Date | Dayjs): Dayjs {
  if (typeof value === 'string') {
    const time = TIME_PART.exec(value.trim());
    if (time && EXPLICIT_ZONE.test(time[1].trim())) return dayjs(value).tz(LOCAL_ZONE);
    return dayjs.tz(value, LOCAL_ZONE);
  }
  return dayjs(value).tz(LOCAL_ZONE);
}

/** Today in the local zone as the API takes days ("YYYY-MM-DD"). */
export function localToday(): string {
  return dayjs().tz(LOCAL_ZONE).format('YYYY-MM-DD');
}
