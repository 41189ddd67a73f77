import { trimSpaces } from './decimal';

/**
 * Moments are whole milliseconds since 1970-01-01T00:00:00Z. Calendar days are counted in one
 * fixed offset from UTC (the tenant's zone), so the browser's own zone never changes a price.
 */
export const DAY_MS = 86_400_000;
export const MINUTE_MS = 60_000;

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;
const DATE_TIME =
  /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?(Z|[+-]\d{2}(?::?\d{2})?)?$/i;

/** Days since 1970-01-01 of a proleptic Gregorian date. */
export function daysFromCivil(year: number, month: number, day: number): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yoe = y - era * 400;
  const doy = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const doe = yoe * 365 + Math.floor(yoe / 4) - Math.floor(yoe / 100) + doy;
  return era * 146097 + doe - 719468;
}

/** [year, month, day] of a day number (inverse of daysFromCivil). */
export function civilFromDays(days: number): [number, number, number] {
  const z = days + 719468;
  const era = Math.floor(z / 146097);
  const doe = z - era * 146097;
  const yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365);
  const doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100));
  const mp = Math.floor((5 * doy + 2) / 153);
  const day = doy - Math.floor((153 * mp + 2) / 5) + 1;
  const month = mp < 10 ? mp + 3 : mp - 9;
  return [yoe + era * 400 + (month <= 2 ? 1 : 0), month, day];
}

const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

function validDate(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  const leap = month === 2 && year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
  return day <= MONTH_DAYS[month - 1] + (leap ? 1 : 0);
}

/** Day number of a "YYYY-MM-DD" text, or null. */
export function parseDay(value: unknown): number | null {
  if (typeof value !== 'string') return null;
  const match = DATE_ONLY.exec(trimSpaces(value));
  if (!match) return null;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  return validDate(year, month, day) ? daysFromCivil(year, month, day) : null;
}

export function formatDay(days: number): string {
  const [year, month, day] = civilFromDays(days);
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

export interface ParsedMoment {
  at: number;
  /** The text was a bare date (local midnight). */
  dateOnly: boolean;
}

/**
 * A date ("YYYY-MM-DD", local midnight) or an ISO date-time; without an explicit zone the
 * time is local wall-clock time. Anything else is null.
 */
export function parseMoment(value: unknown, offsetMs: number): ParsedMoment | null {
  if (typeof value !== 'string') return null;
  const text = trimSpaces(value);
  const day = text.length === 10 ? parseDay(text) : null;
  if (day !== null) return { at: day * DAY_MS - offsetMs, dateOnly: true };
  const match = DATE_TIME.exec(text);
  if (!match) return null;
  const [year, month, date, hour, minute] = [1, 2, 3, 4, 5].map((i) => Number(match[i]));
  const second = Number(match[6] ?? '0');
  if (!validDate(year, month, date) || hour > 23 || minute > 59 || second > 59) return null;
  const millis = Number((match[7] ?? '').padEnd(3, '0').slice(0, 3));
  let zoneMs = offsetMs;
  const zone = match[8];
  if (zone !== undefined) {
    if (zone.toUpperCase() === 'Z') zoneMs = 0;
    else {
      const digits = zone.replace(':', '');
      const hours = Number(digits.slice(1, 3));
      const minutes = Number(digits.slice(3, 5) || '0');
      if (hours > 23 || minutes > 59) return null;
      zoneMs = (zone[0] === '-' ? -1 : 1) * (hours * 60 + minutes) * MINUTE_MS;
    }
  }
  const at = daysFromCivil(year, month, date) * DAY_MS + ((hour * 60 + minute) * 60 + second) * 1000 + millis - zoneMs;
  return { at, dateOnly: false };
}

/** Local day number of a moment. */
export function dayOf(at: number, offsetMs: number): number {
  return floorDivInt(at + offsetMs, DAY_MS);
}

/** Milliseconds since local midnight. */
export function timeOfDay(at: number, offsetMs: number): number {
  return at + offsetMs - dayOf(at, offsetMs) * DAY_MS;
}

/** Local midnight that starts a day number. */
export function midnightOf(day: number, offsetMs: number): number {
  return day * DAY_MS - offsetMs;
}

/** floor(a / b) of integers (b ≠ 0), exact for magnitudes below 2^53. */
export function floorDivInt(a: number, b: number): number {
  if (b < 0) return floorDivInt(-a, -b);
  let q = Math.floor(a / b);
  const r = a - q * b;
  if (r < 0) q -= 1;
  else if (r >= b) q += 1;
  return q;
}

/** ceil(a / b) of integers (b ≠ 0). */
export function ceilDivInt(a: number, b: number): number {
  return -floorDivInt(-a, b);
}

/** Whole seconds of a span, in milliseconds (the fraction of a second dropped, towards zero). */
export function wholeSecondsMs(spanMs: number): number {
  return spanMs - (spanMs % 1000);
}
