/**
 * Money as a fixed-point decimal: a bigint counting millionths. Sums and products are exact;
 * a quotient is rounded once, half up, at the sixth decimal. The service's engine uses the same
 * representation, so both give the same digits for the same input.
 */
export type Decimal = bigint;

export const DECIMALS = 6;
export const SCALE = 1_000_000n;
export const ZERO: Decimal = 0n;

/** Largest magnitude read from input (a quadrillion); larger values count as non-numeric. */
const INPUT_LIMIT = 10n ** 15n * SCALE;
/** The service computes in signed 128-bit integers; results beyond that fail in both engines. */
const RESULT_LIMIT = 2n ** 127n - 1n;

export class PricingRangeError extends Error {
  constructor() {
    super('amounts out of range');
    this.name = 'PricingRangeError';
  }
}

const NUMERIC = /^([+-])?(\d*)(?:\.(\d*))?(?:[eE]([+-]?)(\d+))?$/;
/** Whitespace dropped from numbers and trimmed from texts (the service uses the same set). */
export const SPACES = /[ \t\n\v\f\r\u00a0\u202f]/g;
const MAX_DIGITS = 30;

const SPACE_CODES = new Set([0x20, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0xa0, 0x202f]);

export function trimSpaces(text: string): string {
  if (text === '' || (!SPACE_CODES.has(text.charCodeAt(0)) && !SPACE_CODES.has(text.charCodeAt(text.length - 1)))) {
    return text;
  }
  return text.replace(/^[ \t\n\v\f\r\u00a0\u202f]+|[ \t\n\v\f\r\u00a0\u202f]+$/g, '');
}

export function checked(value: Decimal): Decimal {
  if (value > RESULT_LIMIT || value < -RESULT_LIMIT) throw new PricingRangeError();
  return value;
}

/** floor(a / b) for b > 0. */
export function floorDiv(a: bigint, b: bigint): bigint {
  const q = a / b;
  return a % b !== 0n && a < 0n ? q - 1n : q;
}

/** a / b rounded to an integer, ties up (towards +∞), for b > 0. */
export function divRound(a: bigint, b: bigint): bigint {
  if (a >= 0n) return (2n * a + b) / (2n * b);
  const q = floorDiv(a, b);
  return 2n * (a - q * b) >= b ? q + 1n : q;
}

/** a × b / c rounded half up (c > 0). */
export function mulDiv(a: Decimal, b: bigint, c: bigint): Decimal {
  return divRound(checked(a * b), c);
}

/**
 * Lenient read of a decimal: a number is taken through its shortest text, a string may use a
 * comma and inner spaces; empty, non-numeric or out-of-range input is null.
 */
/** Plain amounts ("1250", "99.5") skip the general reading: the editor prices on every keystroke. */
const PLAIN = /^(\d{1,9})(?:\.(\d{1,6}))?$/;

export function parseDecimal(value: unknown): Decimal | null {
  let text: string;
  if (typeof value === 'string') {
    const plain = PLAIN.exec(value);
    if (plain) return BigInt(Number(plain[1]) * 1_000_000 + (plain[2] ? Number(plain[2].padEnd(6, '0')) : 0));
  } else if (typeof value === 'number' && Number.isInteger(value) && Math.abs(value) < 1e9) {
    return BigInt(value) * SCALE;
  }
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return null;
    text = String(value);
  } else if (typeof value === 'string') {
    text = value.replace(SPACES, '').replace(',', '.');
  } else {
    return null;
  }
  const match = NUMERIC.exec(text);
  if (!match) return null;
  const [, sign, whole = '', fraction = '', exponentSign, exponentDigits = ''] = match;
  if (whole === '' && fraction === '') return null;
  const significant = (whole + fraction).replace(/^0+/, '');
  if (significant === '') return ZERO;
  if (significant.length > MAX_DIGITS) return null;
  const digits = sign === '-' ? -BigInt(significant) : BigInt(significant);
  // A longer exponent saturates: the value is then far outside the range or rounds to 0.
  const exponentText = exponentDigits.replace(/^0+/, '');
  const exponentSize = exponentText.length > 9 ? 1_000_000_000 : Number(exponentText || '0');
  const shift = (exponentSign === '-' ? -exponentSize : exponentSize) - fraction.length + DECIMALS;
  let scaled: bigint;
  if (shift >= 0) {
    if (significant.length + shift > 22) return null;
    scaled = digits * 10n ** BigInt(shift);
  } else {
    scaled = -shift > 37 ? ZERO : divRound(digits, 10n ** BigInt(-shift));
  }
  return scaled > INPUT_LIMIT || scaled < -INPUT_LIMIT ? null : scaled;
}

/** Why an amount typed into a field cannot be priced, or null when it can (empty counts as 0). */
export type AmountProblem = 'invalid' | 'negative' | 'range';

export function amountProblem(value: unknown): AmountProblem | null {
  if (value === null || value === undefined) return null;
  if (typeof value === 'number' && !Number.isFinite(value)) return 'invalid';
  if (typeof value !== 'number' && typeof value !== 'string') return 'invalid';
  const text = String(value).replace(SPACES, '').replace(',', '.');
  if (text === '') return null;
  const match = NUMERIC.exec(text);
  if (!match || (!match[2] && !match[3])) return 'invalid';
  const parsed = parseDecimal(value);
  if (parsed === null) return 'range';
  return parsed < ZERO ? 'negative' : null;
}

export function fromInteger(value: number | bigint): Decimal {
  return BigInt(value) * SCALE;
}

/** Rounded to `decimals` places, ties up. */
export function roundTo(value: Decimal, decimals: number): Decimal {
  const step = 10n ** BigInt(DECIMALS - decimals);
  return divRound(value, step) * step;
}

/** Text with exactly `decimals` places after rounding ("1234.50"); no "-0". */
export function formatDecimal(value: Decimal, decimals = 2): string {
  const step = 10n ** BigInt(DECIMALS - decimals);
  const units = divRound(value, step);
  const negative = units < 0n;
  const digits = (negative ? -units : units).toString().padStart(decimals + 1, '0');
  const whole = digits.slice(0, digits.length - decimals);
  const text = decimals > 0 ? `${whole}.${digits.slice(digits.length - decimals)}` : whole;
  return negative ? `-${text}` : text;
}

export function minOf(a: Decimal, b: Decimal): Decimal {
  return a < b ? a : b;
}

export function maxOf(a: Decimal, b: Decimal): Decimal {
  return a > b ? a : b;
}
