import { trimSpaces } from './decimal';

/**
 * Moments are whole milliseconds since 1970-01-01T00:00:00Z. Calendar days are counted in one
 * fixed offset from UTC (the tenant's zone), so the browser's own zone never changes a price.
 */
export const DAY_MS = 86_400_000;
export const MINUTE_MS = 60_000;

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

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

/** The number of `count` digits at `at`, or -1. */
function digitsAt(text: string, at: number, count: number): number {
  if (at + count > text.length) return -1;
  let value = 0;
  for (let i = at; i < at + count; i += 1) {
    const code = text.charCodeAt(i) - 48;
    if (code < 0 || code > 9) return -1;
    value = value * 10 + code;
  }
  return value;
}

/**
 * A date ("YYYY-MM-DD", local midnight) or an ISO date-time ("YYYY-MM-DDTHH:MM[:SS[.fff]]",
 * then "Z" or ±HH[[:]MM]); without an explicit zone the time is local wall-clock time.
 * Anything else is null. Read by hand: the editor prices on every keystroke.
 */
export function parseMoment(value: unknown, offsetMs: number): ParsedMoment | null {
  if (typeof value !== 'string') return null;
  const text = trimSpaces(value);
  if (text.length < 10 || text[4] !== '-' || text[7] !== '-') return null;
  const year = digitsAt(text, 0, 4);
  const month = digitsAt(text, 5, 2);
  const date = digitsAt(text, 8, 2);
  if (year < 0 || month < 0 || date < 0 || !validDate(year, month, date)) return null;
  const day = daysFromCivil(year, month, date);
  if (text.length === 10) return { at: day * DAY_MS - offsetMs, dateOnly: true };

  const separator = text[10];
  if (text.length < 16 || (separator !== 'T' && separator !== 't' && separator !== ' ') || text[13] !== ':') return null;
  const hour = digitsAt(text, 11, 2);
  const minute = digitsAt(text, 14, 2);
  if (hour < 0 || minute < 0) return null;
  let at = 16;
  let second = 0;
  let millis = 0;
  if (text[at] === ':') {
    second = digitsAt(text, at + 1, 2);
    if (second < 0) return null;
    at += 3;
    if (text[at] === '.') {
      const begin = (at += 1);
      while (at < text.length && digitsAt(text, at, 1) >= 0) at += 1;
      if (at === begin) return null;
      for (let i = 0; i < 3; i += 1) millis = millis * 10 + (begin + i < at ? text.charCodeAt(begin + i) - 48 : 0);
    }
  }
  let zoneMs = offsetMs;
  if (at < text.length) {
    const sign = text[at];
    if ((sign === 'Z' || sign === 'z') && at + 1 === text.length) zoneMs = 0;
    else if (sign === '+' || sign === '-') {
      const hours = digitsAt(text, at + 1, 2);
      if (hours < 0) return null;
      let next = at + 3;
      let minutes = 0;
      if (next < text.length) {
        if (text[next] === ':') next += 1;
        minutes = digitsAt(text, next, 2);
        if (minutes < 0 || next + 2 !== text.length) return null;
      }
      if (hours > 23 || minutes > 59) return null;
      zoneMs = (sign === '-' ? -1 : 1) * (hours * 60 + minutes) * MINUTE_MS;
    } else return null;
  }
  if (hour > 23 || minute > 59 || second > 59) return null;
  return { at: day * DAY_MS + ((hour * 60 + minute) * 60 + second) * 1000 + millis - zoneMs, dateOnly: false };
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
