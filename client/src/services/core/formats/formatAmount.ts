import { moneySettings } from './moneySettings';
import { groupDigits } from './utils/groupDigits';
import { fixedText } from './utils/decimalText';

/** "1 234.5 $": at most 2 decimals without trailing zeros, then the symbol. */
export function formatAmount(value: unknown, symbol: string = moneySettings.get().symbol): string {
  const fixed = (fixedText(value, 2) ?? '0').replace(/\.?0+$/, '');
  return `${groupDigits(fixed)} ${symbol}`;
}
