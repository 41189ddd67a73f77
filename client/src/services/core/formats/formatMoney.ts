import { moneySettings } from './moneySettings';
import { groupDigits } from './utils/groupDigits';
import { type DecimalText, decimalToText, readDecimal, roundDecimal } from './utils/decimalText';

const cache = new Map<string, string>();
const CACHE_LIMIT = 5000;
const ZERO: DecimalText = { negative: false, digits: '0', scale: 0 };

/**
 * An amount with the tenant's currency symbol: "12 500 ₸", "$ 99.50". The value is rounded to
 * 2 decimals first, then shown with `decimals` digits after the point.
 */
export function formatMoney(value: unknown, prefixText = '', suffixText = '', decimals = 0): string {
  const { symbol, prefix } = moneySettings.get();
  // The number of decimals is part of the key: the same value asked with 0 and 2 differs.
  const key = JSON.stringify([value, prefixText, suffixText, decimals, prefix, symbol]);
  const known = cache.get(key);
  if (known !== undefined) return known;

  let number: string;
  if (value === null || value === undefined || value === '') {
    number = '0';
  } else {
    const parsed = readDecimal(value) ?? ZERO;
    number = groupDigits(decimalToText(roundDecimal(roundDecimal(parsed, 2), decimals)));
  }
  const parts = [prefixText, prefix ? symbol : '', number, prefix ? '' : symbol, suffixText];
  const text = parts.filter((part) => part !== '').join(' ');
  if (cache.size >= CACHE_LIMIT) cache.clear();
  cache.set(key, text);
  return text;
}
