import type { PriceInputDiscountRule } from '../types/PriceInput';
import { formatDecimal, parseDecimal } from '../utils/decimal';
import { readInteger } from '../utils/readers';

/** A rule as the rows editor lists it: "Regular (10%)", "Gift (300 ₸)". */
export function discountRuleLabel(rule: PriceInputDiscountRule, currencySymbol: string): string {
  const value = formatDecimal(parseDecimal(rule.discount) ?? 0n, 2).replace(/\.?0+$/, '');
  const shown = readInteger(rule.discount_type, 0) === 1 ? `${value} ${currencySymbol}` : `${value}%`;
  return `${rule.name ?? ''} (${shown})`;
}
