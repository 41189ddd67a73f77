/** ±digits × 10^-scale: a decimal kept as text, so no binary fraction ever rounds it. */
export interface DecimalText {
  negative: boolean;
  digits: string;
  scale: number;
}

const NUMBER_TEXT = /^([-+]?)(\d*)(?:\.(\d*))?(?:e([-+]?\d+))?$/i;

/**
 * Lenient read of a money or number value ("12 500,50", 1e-7, "-3"): null for empty or
 * non-numeric input. A number is read from its shortest text, so 1.005 stays 1.005.
 */
export function readDecimal(value: unknown): DecimalText | null {
  let text: string;
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return null;
    text = String(value);
  } else if (typeof value === 'string') {
    text = value.replace(/\s/g, '').replace(',', '.');
  } else return null;
  const match = NUMBER_TEXT.exec(text);
  if (!match || match[2] + (match[3] ?? '') === '') return null;
  const whole = match[2];
  const fraction = match[3] ?? '';
  const exponent = Number(match[4] ?? 0);
  if (!Number.isSafeInteger(exponent) || Math.abs(exponent) > 1000) return null;
  // Shift the point by the exponent: a positive one moves fraction digits into the whole part.
  const digits = whole + fraction + '0'.repeat(Math.max(exponent - fraction.length, 0));
  return { negative: match[1] === '-', digits, scale: Math.max(fraction.length - exponent, 0) };
}

function plusOne(digits: string): string {
  const out = digits.split('');
  let i = out.length - 1;
  while (i >= 0 && out[i] === '9') out[i--] = '0';
  if (i < 0) return `1${out.join('')}`;
  out[i] = String(Number(out[i]) + 1);
  return out.join('');
}

/** Rounded to `decimals` digits after the point, halves away from zero. */
export function roundDecimal(value: DecimalText, decimals: number): DecimalText {
  if (value.scale <= decimals) return { ...value, digits: value.digits + '0'.repeat(decimals - value.scale), scale: decimals };
  const cut = value.digits.length - (value.scale - decimals);
  const kept = value.digits.slice(0, Math.max(cut, 0)) || '0';
  const roundsUp = cut >= 0 && value.digits[cut] >= '5';
  return { negative: value.negative, digits: roundsUp ? plusOne(kept) : kept, scale: decimals };
}

/** Fixed-point text ("-1234.50"), without the "-0" of a negative value that rounds to zero. */
export function decimalToText(value: DecimalText): string {
  const digits = value.digits.padStart(value.scale + 1, '0');
  const whole = digits.slice(0, digits.length - value.scale).replace(/^0+(?=\d)/, '');
  const fraction = digits.slice(digits.length - value.scale);
  const zero = /^0*$/.test(value.digits);
  return `${value.negative && !zero ? '-' : ''}${whole}${fraction ? `.${fraction}` : ''}`;
}

/** The value rounded and shown with exactly `decimals` digits after the point; null when not a number. */
export function fixedText(value: unknown, decimals: number): string | null {
  const read = readDecimal(value);
  return read && decimalToText(roundDecimal(read, decimals));
}
