import { groupDigits } from './utils/groupDigits';
import { fixedText } from './utils/decimalText';

/** "1 234.50"; empty text for an empty or non-numeric value. */
export function formatNumber(value: unknown, decimals = 2): string {
  const fixed = fixedText(value, decimals);
  return fixed === null ? '' : groupDigits(fixed);
}
