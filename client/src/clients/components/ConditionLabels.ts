import type { TFunction } from 'i18next';
import { formatMoney } from '../../services/core/formats';
import { CONDITION_FIXED, CONDITION_PERCENT, type WorkingCondition } from '../types/Client';
import { conditionNumber } from '../utils/conditions';

/** "15%", an amount as money, or "Client 70% / Company 30%". */
export function conditionValueText(t: TFunction, condition: WorkingCondition): string {
  if (condition.condition === CONDITION_PERCENT) return `${conditionNumber(condition.value)}%`;
  if (condition.condition === CONDITION_FIXED) return formatMoney(conditionNumber(condition.value));
  return t('clients.conditions.split_value', { client_share: condition.split_client, company_share: condition.split_company });
}

export const conditionTypeKey = (kind: number) => ['clients.conditions.percent', 'clients.conditions.fixed', 'clients.conditions.split'][kind] ?? 'clients.conditions.percent';

/** How a template is offered for linking to a client. */
export function templateLabel(t: TFunction, condition: WorkingCondition): string {
  if (condition.condition === CONDITION_PERCENT) return t('clients.conditions.template_percent', { value: conditionNumber(condition.value) });
  if (condition.condition === CONDITION_FIXED) return t('clients.conditions.template_fixed', { value: formatMoney(conditionNumber(condition.value)) });
  return t('clients.conditions.template_split', { clientPct: condition.split_client, companyPct: condition.split_company });
}
