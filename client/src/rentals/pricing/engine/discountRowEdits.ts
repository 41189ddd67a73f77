import type { PriceInputDiscountRow } from '../types/PriceInput';

export const DISCOUNT_ROW_RULE = 0;
export const DISCOUNT_ROW_MANUAL = 1;

/** A row switched to another type; a row leaving its rule for a typed amount starts from zero. */
export function withRowType<T extends PriceInputDiscountRow>(row: T, type: number): T {
  if (type === DISCOUNT_ROW_MANUAL && row.type !== DISCOUNT_ROW_MANUAL && row.discount != null) {
    return { ...row, type, discount: null, discount_amount: 0, scheduled_amount: 0 };
  }
  return { ...row, type };
}

/** "Every day" moves the typed amount between the whole-period and the per-day amount. */
export function withEveryDay<T extends PriceInputDiscountRow>(row: T, everyDay: boolean): T {
  if (everyDay === Boolean(row.scheduled)) return row;
  return everyDay
    ? { ...row, scheduled: true, scheduled_amount: row.discount_amount ?? 0, discount_amount: 0 }
    : { ...row, scheduled: false, discount_amount: row.scheduled_amount ?? 0, scheduled_amount: 0 };
}
