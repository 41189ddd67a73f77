import { core } from '../../../services/core';
import { DiscountRulesService } from './DiscountRulesService';

let service: DiscountRulesService | undefined;

/** The one rule list of the application, over its API client and sign-in. */
export function discountRules(): DiscountRulesService {
  service ??= new DiscountRulesService(core().api, core().auth.tenantScope$);
  return service;
}
