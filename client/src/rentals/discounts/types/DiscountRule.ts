/** How a rule's value counts: a percent of the price or a fixed amount. */
export const DiscountValueType = { PERCENTAGE: 0, PRICE: 1 } as const;
export type DiscountValueType = (typeof DiscountValueType)[keyof typeof DiscountValueType];

/** Where a rule is offered: as a discount to pick, or as a promo code. */
export const DiscountRuleKind = { ARBITRARY: 0, PROMOTION: 1 } as const;
export type DiscountRuleKind = (typeof DiscountRuleKind)[keyof typeof DiscountRuleKind];

/** A tenant discount rule (`v1/crm/discounts`). Deleted rules stay so old orders keep their label. */
export interface DiscountRule {
  id: number;
  name: string;
  /** The value as a decimal string: a percent or an amount. */
  discount: string;
  discount_type: DiscountValueType;
  type: DiscountRuleKind;
  deleted: boolean;
}

export type DiscountRuleFields = Pick<DiscountRule, 'name' | 'discount' | 'discount_type' | 'type'>;

/** The tenant's rules by id, deleted ones included. */
export type DiscountRuleMap = ReadonlyMap<number, DiscountRule>;
