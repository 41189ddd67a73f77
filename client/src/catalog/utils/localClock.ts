import { zoneOffsetMinutes } from '../../services/core/dates/zoneOffset';

export const DAY_MS = 86400000;

/** The local zone's offset from UTC in ms: the tenant's fixed offset, the service's own rule. */
const zoneOffset = () => zoneOffsetMinutes() * 60000;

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
  return wall - zoneOffset();
}

/** Local midnight of a "YYYY-MM-DD" day. */
export const localMidnight = (day: string) => parseMoment(day);

/** The local day (days since 1970-01-01) and minute of the day of a moment. */
export function localDayAndMinute(ms: number): { day: number; minute: number } {
  const local = ms + zoneOffset();
  const day = Math.floor(local / DAY_MS);
  return { day, minute: Math.floor((local - day * DAY_MS) / 60000) };
}
