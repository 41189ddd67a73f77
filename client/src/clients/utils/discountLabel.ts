/** The part of a discount rule its label needs. */
export interface LabelledRule {
  name: string;
  discount: string | number;
  /** 0: a percentage, 1: a fixed amount. */
  discount_type: number;
}

/** "Students (10%)" or "Regulars (500 ₸)": the rule's name with its value in brackets. */
export function discountLabel(rule: LabelledRule, currencySymbol: string): string {
  const number = Number(rule.discount);
  const value = rule.discount === '' || rule.discount === null || !Number.isFinite(number) ? String(rule.discount ?? '') : String(number);
  return Number(rule.discount_type) === 1 ? `${rule.name} (${value} ${currencySymbol})` : `${rule.name} (${value}%)`;
}
