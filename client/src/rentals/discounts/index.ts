export { DiscountRuleKind, DiscountValueType, type DiscountRule, type DiscountRuleFields, type DiscountRuleMap } from './types/DiscountRule';
export { DiscountRulesService } from './services/DiscountRulesService';
export { discountRules } from './services/discountRules';
export { useDiscountRules } from './hooks/useDiscountRules';
export { offeredRules, rulesById } from './utils/ruleLists';
