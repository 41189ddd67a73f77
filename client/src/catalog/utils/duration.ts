const DAY = 86400;

/**
 * Seconds of a period length as the service may send it: a number, or the duration text
 * "[D ]HH:MM:SS[.ffffff]" (days may be negative). Anything else is 0.
 */
export function durationSeconds(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value !== 'string') return 0;
  const match = /^\s*(?:(-?\d+)\s+(?:days?,?\s*)?)?(\d{1,2}):(\d{2}):(\d{2})(?:\.\d+)?\s*$/.exec(value);
  if (!match) return /^\s*-?\d+(\.\d+)?\s*$/.test(value) ? Number(value) : 0;
  const [, days, hours, minutes, seconds] = match;
  return Number(days ?? 0) * DAY + Number(hours) * 3600 + Number(minutes) * 60 + Number(seconds);
}

const two = (n: number) => String(n).padStart(2, '0');

/** The duration text the service takes: "D HH:MM:SS", without days below one day; zero is "00:00:00". */
export function durationText(seconds: number): string {
  const total = Math.max(0, Math.round(seconds));
  const days = Math.floor(total / DAY);
  const rest = total % DAY;
  const clock = `${two(Math.floor(rest / 3600))}:${two(Math.floor((rest % 3600) / 60))}:${two(rest % 60)}`;
  return days > 0 ? `${days} ${clock}` : clock;
}

/** Days, hours and minutes as entered in the period form. */
export function splitDuration(seconds: number): { days: number; hours: number; minutes: number } {
  const total = Math.max(0, Math.floor(seconds));
  return { days: Math.floor(total / DAY), hours: Math.floor((total % DAY) / 3600), minutes: Math.floor((total % 3600) / 60) };
}

export const joinDuration = ({ days, hours, minutes }: { days: number; hours: number; minutes: number }) =>
  (days || 0) * DAY + (hours || 0) * 3600 + (minutes || 0) * 60;

const UNITS: [key: string, seconds: number][] = [
  ['year', 365 * DAY],
  ['month', 30 * DAY],
  ['day', DAY],
  ['hour', 3600],
  ['minute', 60],
];

/**
 * A length written greedily in years (365 days), months (30 days), days, hours and minutes,
 * each non-zero one as "<n> <abbreviation>"; seconds are not shown. `abbreviation` gets the
 * unit name ("year" … "minute").
 */
export function formatPeriodLength(seconds: number, abbreviation: (unit: string) => string, zero = ''): string {
  let rest = Math.max(0, Math.floor(seconds));
  const parts: string[] = [];
  for (const [unit, size] of UNITS) {
    const count = Math.floor(rest / size);
    rest -= count * size;
    if (count > 0) parts.push(`${count} ${abbreviation(unit)}`);
  }
  return parts.length ? parts.join(' ') : zero;
}
