import type { DiscountRule, DiscountRuleKind, DiscountRuleMap } from '../types/DiscountRule';

/** The rules by id; entries without an integer id are dropped. */
export function rulesById(list: readonly DiscountRule[]): DiscountRuleMap {
  const map = new Map<number, DiscountRule>();
  for (const rule of list) if (rule && Number.isInteger(rule.id)) map.set(rule.id, rule);
  return map;
}

/**
 * The rules a user may pick, by name: deleted rules are left out, except `keep` (the rule a
 * record already holds, so a select can still show it).
 */
export function offeredRules(rules: DiscountRuleMap, kind?: DiscountRuleKind, keep?: number | null): DiscountRule[] {
  return [...rules.values()]
    .filter((rule) => (!rule.deleted || rule.id === keep) && (kind === undefined || Number(rule.type) === kind))
    .sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? '')) || a.id - b.id);
}
