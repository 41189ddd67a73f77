import { groupDigits } from './utils/groupDigits';
import { roundTo, toFixedText, toNumber } from './utils/toNumber';

/** "1 234.50"; empty text for an empty or non-numeric value. */
export function formatNumber(value: unknown, decimals = 2): string {
  const parsed = toNumber(value);
  if (parsed === null) return '';
  return groupDigits(toFixedText(roundTo(parsed, decimals), decimals));
}
