// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { DISCOUNT_ROW_MANUAL, DISCOUNT_ROW_RULE, discountRuleLabel, withEveryDay, withRowType } from '..';

describe('discount rule label', () => {
  it.each([
    [{ name: 'Regular', discount: '10.00', discount_type: 0 }, 'Regular (10%)'],
    [{ name: 'Half', discount: '12.50', discount_type: 0 }, 'Half (12.5%)'],
    [{ name: 'Gift', discount: '300', discount_type: 1 }, 'Gift (300 ₸)'],
    [{ name: 'Broken', discount: 'x', discount_type: 1 }, 'Broken (0 ₸)'],
  ])('%j → %s', (rule, label) => {
    expect(discountRuleLabel(rule, '₸')).toBe(label);
  });
});

describe('discount row edits', () => {
  it('switching a rule row to a typed amount clears the rule and both amounts', () => {
    const row = { id: 1, type: DISCOUNT_ROW_RULE, discount: 5, discount_amount: '120', scheduled_amount: '10' };
    expect(withRowType(row, DISCOUNT_ROW_MANUAL)).toEqual({
      id: 1, type: DISCOUNT_ROW_MANUAL, discount: null, discount_amount: 0, scheduled_amount: 0,
    });
    expect(withRowType({ id: 2, type: DISCOUNT_ROW_MANUAL, discount_amount: '50' }, DISCOUNT_ROW_RULE)).toEqual({
      id: 2, type: DISCOUNT_ROW_RULE, discount_amount: '50',
    });
  });

  it('"every day" moves the typed amount there and back', () => {
    const perDay = withEveryDay({ type: DISCOUNT_ROW_MANUAL, discount_amount: '70', scheduled: false }, true);
    expect(perDay).toMatchObject({ scheduled: true, scheduled_amount: '70', discount_amount: 0 });
    expect(withEveryDay(perDay, false)).toMatchObject({ scheduled: false, discount_amount: '70', scheduled_amount: 0 });
    expect(withEveryDay(perDay, true)).toBe(perDay);
  });
});
