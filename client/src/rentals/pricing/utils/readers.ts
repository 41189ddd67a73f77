import { type Decimal, divRound, parseDecimal, trimSpaces, ZERO } from './decimal';
import { DAY_MS } from './moments';

/** Lenient money: empty or non-numeric gives the default. */
export function readMoney(value: unknown, fallback: Decimal = ZERO): Decimal {
  return parseDecimal(value) ?? fallback;
}

const CLOCK = /^(?:([+-]?\d+)[ \t]+)?(\d+):(\d+)(?::(\d+(?:\.\d*)?))?$/;
const MAX_SAFE = BigInt(Number.MAX_SAFE_INTEGER);

/**
 * A tariff duration in milliseconds: seconds as a number or numeric text, or
 * "days hh:mm:ss" / "hh:mm:ss" ("1 00:00:00" is one day); anything else is 0.
 */
export function readDurationMs(value: unknown): number {
  const seconds = typeof value === 'string' && value.includes(':') ? null : parseDecimal(value);
  if (seconds !== null) {
    const ms = divRound(seconds, 1000n);
    return ms > MAX_SAFE || ms < -MAX_SAFE ? 0 : Number(ms);
  }
  if (typeof value !== 'string') return 0;
  const match = CLOCK.exec(trimSpaces(value));
  if (!match) return 0;
  const days = BigInt(match[1] ?? '0');
  const clock = (BigInt(match[2]) * 60n + BigInt(match[3])) * 60_000n;
  const secondsPart = parseDecimal(match[4] ?? '0') ?? ZERO;
  const total = days * BigInt(DAY_MS) + clock + divRound(secondsPart, 1000n);
  return total > MAX_SAFE || total < -MAX_SAFE ? 0 : Number(total);
}

/** Why a typed tariff duration cannot be priced, or null when it can (empty means no duration). */
export function durationProblem(value: unknown): 'invalid' | 'negative' | null {
  if (value === null || value === undefined) return null;
  const text = typeof value === 'string' ? trimSpaces(value) : String(value);
  if (text === '') return null;
  const ms = readDurationMs(value);
  if (ms < 0) return 'negative';
  // Only a zero written as such reads as 0; anything else that gives 0 was not understood.
  return ms === 0 && !/^[+-]?[0 :.]*$/.test(text) ? 'invalid' : null;
}

/** A whole number (lenient), or the default. */
export function readInteger(value: unknown, fallback: number): number {
  const parsed = parseDecimal(value);
  if (parsed === null || parsed % 1_000_000n !== 0n) return fallback;
  const whole = parsed / 1_000_000n;
  return whole > MAX_SAFE || whole < -MAX_SAFE ? fallback : Number(whole);
}

/** A record id: a whole number, or null when empty. */
export function readId(value: unknown): number | null {
  if (value === null || value === undefined || value === '' || typeof value === 'boolean') return null;
  const id = readInteger(value, Number.NaN);
  return Number.isNaN(id) ? null : id;
}

/** true, a non-zero number or the text "true". */
export function readFlag(value: unknown, fallback = false): boolean {
  if (value === null || value === undefined) return fallback;
  if (typeof value === 'boolean') return value;
  if (typeof value === 'number') return value !== 0;
  if (typeof value === 'string') {
    const text = trimSpaces(value).toLowerCase();
    return text === 'true' || text === '1';
  }
  return fallback;
}
