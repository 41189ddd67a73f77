export { priceOrder, readDayCounting, DEFAULT_UTC_OFFSET_MINUTES } from './engine/priceOrder';
export { amountProblem, PricingRangeError, type AmountProblem } from './utils/decimal';
export { durationProblem } from './utils/readers';
export { type Decimal, ZERO, formatDecimal, maxOf, parseDecimal } from './utils/decimal';
export { money, moneyText, sameMoney, sumMoney, wholePercentOf } from './utils/money';
export { tryPriceOrder, type PriceAttempt, type PriceFailure } from './engine/tryPriceOrder';
export type {
  PriceInput,
  PriceInputDiscountRow,
  PriceInputDiscountRule,
  PriceInputItem,
  PriceInputService,
} from './types/PriceInput';
export type { PriceOutput } from './types/PriceOutput';
export {
  endForDefaultPeriod,
  periodAtEnd,
  periodForAmount,
  periodForTotalDays,
  periodForWorkDays,
  type PeriodContext,
  type PeriodResult,
  type WorkPattern,
} from './engine/periodCalculator';
export { moveOrderEnd } from './engine/moveOrderEnd';
export { repriceSet, type RepriceSetInput, type RepricedSetLine, type SetMemberPrice } from './engine/repriceSet';
export { restDuration } from './engine/restDuration';
export { discountRuleLabel } from './engine/discountRuleLabel';
export { DISCOUNT_ROW_MANUAL, DISCOUNT_ROW_RULE, withEveryDay, withRowType } from './engine/discountRowEdits';
