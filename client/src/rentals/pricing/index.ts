export { priceOrder, readDayCounting, DEFAULT_UTC_OFFSET_MINUTES } from './engine/priceOrder';
export { PricingRangeError } from './utils/decimal';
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
