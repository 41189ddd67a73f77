import dayjs, { type Dayjs } from 'dayjs';
import timezone from 'dayjs/plugin/timezone';
import utc from 'dayjs/plugin/utc';

dayjs.extend(utc);
dayjs.extend(timezone);

export const LOCAL_ZONE = 'Asia/Almaty';

const formatters = new Map<string, Intl.DateTimeFormat>();

/** A zone's offset in minutes at a moment, read from the formatter's parts. */
function zoneOffsetMinutes(zone: string, at: number): number {
  let formatter = formatters.get(zone);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat('en-US', {
      timeZone: zone, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric',
    });
    formatters.set(zone, formatter);
  }
  const p = Object.fromEntries(formatter.formatToParts(new Date(at)).map((part) => [part.type, Number(part.value)]));
  return Math.round((Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second) - (at - (at % 1000))) / 60000);
}

/**
 * dayjs' own `.tz()` parses the engine's toLocaleString text, which the desktop program's engine
 * cannot read back (U+202F before AM/PM): every converted date was "Invalid Date" there. This
 * `.tz()` takes the offset from the formatter's parts instead.
 */
dayjs.extend((_options, Dayjs) => {
  const proto = Dayjs.prototype as Dayjs & { $x: Record<string, unknown> };
  proto.tz = function tz(this: Dayjs, zone = LOCAL_ZONE, keepLocalTime = false) {
    if (!this.isValid()) return this;
    const converted = this.utcOffset(zoneOffsetMinutes(zone, this.valueOf()), keepLocalTime) as Dayjs & { $x: Record<string, unknown> };
    converted.$x = { ...converted.$x, $timezone: zone };
    return converted;
  };
});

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
