import { useObservable } from '../../../shared/hooks/useObservable';
import { discountRules } from '../services/discountRules';
import type { DiscountRuleMap } from '../types/DiscountRule';

const NONE: DiscountRuleMap = new Map();

/** The tenant's discount rules by id (deleted ones included), kept current. */
export function useDiscountRules(): DiscountRuleMap {
  return useObservable(discountRules().rules$, NONE);
}
