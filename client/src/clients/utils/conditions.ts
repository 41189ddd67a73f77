import { asList } from '../../services/core/api/utils/asList';
import { CONDITION_FIXED, CONDITION_PERCENT, CONDITION_SPLIT, type ConditionKind, type WorkingCondition } from '../types/Client';

/** A list answer may be a plain list, a page, or one record: each is read as a list. */
export function conditionsList(answer: unknown): WorkingCondition[] {
  const list = asList<WorkingCondition>(answer);
  if (list) return list;
  return answer && typeof answer === 'object' && 'id' in answer ? [answer as WorkingCondition] : [];
}

/** Whole numbers without decimals, anything else with two. */
export function conditionNumber(value: unknown): string {
  const number = Number(value);
  if (!Number.isFinite(number)) return '0';
  return Number.isInteger(number) ? String(number) : number.toFixed(2);
}

/** Templates are the conditions tied to no parent, client or order. */
export const isTemplate = (condition: WorkingCondition) => condition.parent === null && condition.client === null && condition.request === null;

export interface ConditionDraft {
  condition: ConditionKind;
  value?: string | number | null;
  split_client?: number | null;
  split_company?: number | null;
}

export type ConditionProblem = 'value_required' | 'split_sum';

export function conditionProblem(draft: ConditionDraft): ConditionProblem | null {
  if (draft.condition === CONDITION_SPLIT) {
    return Number(draft.split_client ?? 0) + Number(draft.split_company ?? 0) === 100 ? null : 'split_sum';
  }
  const value = draft.value;
  return value === undefined || value === null || String(value).trim() === '' || !Number.isFinite(Number(value)) ? 'value_required' : null;
}

/** The body of a new condition: a split carries "0" as its value, the others no shares. */
export function conditionBody(draft: ConditionDraft, links: { parent?: number | null; client?: number | null; request?: number | null } = {}) {
  const split = draft.condition === CONDITION_SPLIT;
  return {
    parent: links.parent ?? null,
    request: links.request ?? null,
    client: links.client ?? null,
    condition: draft.condition,
    value: split ? '0' : String(draft.value ?? '0'),
    split_client: split ? Number(draft.split_client ?? 0) : 0,
    split_company: split ? Number(draft.split_company ?? 0) : 0,
  };
}

export const CONDITION_KINDS: ConditionKind[] = [CONDITION_PERCENT, CONDITION_FIXED, CONDITION_SPLIT];
