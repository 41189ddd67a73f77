import { LOCAL_ZONE } from '../../services/core/formats/toLocalZone';

const HOUR_MS = 3600000;
export const DAY_MS = 86400000;

const parts = new Intl.DateTimeFormat('en-US', {
  timeZone: LOCAL_ZONE,
  hourCycle: 'h23',
  year: 'numeric',
  month: 'numeric',
  day: 'numeric',
  hour: 'numeric',
  minute: 'numeric',
  second: 'numeric',
});
const offsets = new Map<number, number>();

function measuredOffset(at: number): number {
  const p = Object.fromEntries(parts.formatToParts(new Date(at)).map((part) => [part.type, Number(part.value)]));
  return Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second) - (at - (at % 1000));
}

/**
 * The local zone's offset from UTC at a moment, in ms. Zone rules change rarely, so an offset is
 * kept for a whole UTC day when it holds at both ends of it (else per hour): the grid asks for
 * thousands of moments while scrolling.
 */
export function zoneOffset(ms: number): number {
  const day = Math.floor(ms / DAY_MS);
  const known = offsets.get(day);
  if (known !== undefined) return known;
  const first = measuredOffset(day * DAY_MS);
  if (first === measuredOffset(day * DAY_MS + DAY_MS - HOUR_MS)) {
    offsets.set(day, first);
    return first;
  }
  return measuredOffset(Math.floor(ms / HOUR_MS) * HOUR_MS);
}

const EXPLICIT_ZONE = /(Z|[+-]\d{2}(:?\d{2})?)$/i;

/**
 * A moment from the service as ms since the epoch: text with a zone as it says; text without one
 * is local wall-clock time ("YYYY-MM-DD" is the local midnight). NaN when unreadable.
 */
export function parseMoment(value: string | null | undefined): number {
  if (!value) return NaN;
  const text = value.trim().replace(' ', 'T');
  if (/T\d/.test(text) && EXPLICIT_ZONE.test(text)) return Date.parse(text);
  const wall = Date.parse(`${/T/.test(text) ? text : `${text}T00:00:00`}Z`);
  if (Number.isNaN(wall)) return NaN;
  return wall - zoneOffset(wall - zoneOffset(wall));
}

/** Local midnight of a "YYYY-MM-DD" day. */
export const localMidnight = (day: string) => parseMoment(day);

/** The local day (days since 1970-01-01) and minute of the day of a moment. */
export function localDayAndMinute(ms: number): { day: number; minute: number } {
  const local = ms + zoneOffset(ms);
  const day = Math.floor(local / DAY_MS);
  return { day, minute: Math.floor((local - day * DAY_MS) / 60000) };
}
