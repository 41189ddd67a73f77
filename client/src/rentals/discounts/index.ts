export { DiscountRuleKind, DiscountValueType, type DiscountRule, type DiscountRuleFields, type DiscountRuleMap } from './types/DiscountRule';
export { DiscountRulesService } from './services/DiscountRulesService';
export { discountRules } from './services/discountRules';
export { useDiscountRules } from './hooks/useDiscountRules';
export { offeredRules, rulesById } from './utils/ruleLists';
export {
  DiscountRowType,
  type DiscountRowDraft,
  type DiscountRowRights,
  type DiscountRowTab,
  type OrderDiscountRow,
} from './types/DiscountRowDraft';
export {
  allowedRowTypes,
  draftOfRow,
  mayEditRow,
  newDraftRow,
  rowProblems,
  rowTab,
  switchEveryDay,
  switchRowType,
} from './utils/discountRowDrafts';
export { planDiscountRowSave, type DiscountRowSavePlan } from './utils/planDiscountRowSave';
export { OrderDiscountRowsResource, type DiscountRowsSaveResult } from './services/OrderDiscountRowsResource';
export { orderDiscountRows } from './services/orderDiscountRows';
