import dayjs, { type Dayjs } from 'dayjs';
import timezone from 'dayjs/plugin/timezone';
import utc from 'dayjs/plugin/utc';

dayjs.extend(utc);
dayjs.extend(timezone);

export const LOCAL_ZONE = 'Asia/Almaty';

const TIME_PART = /[T ](\d{1,2}:\d{2}.*)$/;

const zoneParts = new Intl.DateTimeFormat('en-US', {
  timeZone: LOCAL_ZONE, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric',
});

/** The zone's offset in minutes at a moment, read from the formatter's parts. */
function zoneOffsetMinutes(at: number): number {
  const p = Object.fromEntries(zoneParts.formatToParts(new Date(at)).map((part) => [part.type, Number(part.value)]));
  return Math.round((Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second) - (at - (at % 1000))) / 60000);
}

/**
 * dayjs' own `.tz()` parses the engine's toLocaleString text, which the desktop program's engine
 * cannot read back (U+202F before AM/PM): every date became "Invalid Date" there.
 */
function inLocalZone(value: string | number | Date | Dayjs): Dayjs {
  const moment = dayjs(value);
  return moment.isValid() ? moment.utcOffset(zoneOffsetMinutes(moment.valueOf())) : moment;
}
const EXPLICIT_ZONE = /(Z|GMT|UTC|[+-]\d{2}(:?\d{2})?)$/i;

/**
 * A moment as shown to users, in the Almaty zone. Text with an explicit zone is converted;
 * text without one is already Almaty wall-clock time; dates and numbers are converted.
 */
export function toLocalZone(value: string | number | Date | Dayjs): Dayjs {
  if (typeof value === 'string') {
    const time = TIME_PART.exec(value.trim());
    if (time && EXPLICIT_ZONE.test(time[1].trim())) return inLocalZone(value);
    return dayjs.tz(value, LOCAL_ZONE);
  }
  return inLocalZone(value);
}

/** Today in the local zone as the API takes days ("YYYY-MM-DD"). */
export function localToday(): string {
  return inLocalZone(Date.now()).format('YYYY-MM-DD');
}
