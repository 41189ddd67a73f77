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
