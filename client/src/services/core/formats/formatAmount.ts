import { moneySettings } from './moneySettings';
import { groupDigits } from './utils/groupDigits';
import { roundTo, toNumber } from './utils/toNumber';

/** "1 234.5 $": at most 2 decimals without trailing zeros, then the symbol. */
export function formatAmount(value: unknown, symbol: string = moneySettings.get().symbol): string {
  const rounded = roundTo(toNumber(value) ?? 0, 2);
  return `${groupDigits(String(rounded === 0 ? 0 : rounded))} ${symbol}`;
}
