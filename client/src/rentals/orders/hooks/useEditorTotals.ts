import { useMemo } from 'react';
import type { DiscountRuleMap } from '../../discounts';
import { priceOrder } from '../../pricing';
import type { OrderEditorState } from '../services/OrderEditor';
import { editorPriceInput } from '../utils/editorPriceInput';

export interface EditorTotals {
  /** Amount due, or null while the order is not loaded. */
  total: number | null;
  /** Price of each line (after its discounts) by line key. */
  linePrices: Record<string, number>;
}

/** The totals the editor shows, computed from the form by the price engine on every change. */
export function useEditorTotals(state: OrderEditorState, rules: DiscountRuleMap): EditorTotals {
  const { order, fields, lines, discounts } = state;
  return useMemo(() => {
    if (!order || !fields) return { total: null, linePrices: {} };
    const output = priceOrder(editorPriceInput(order, fields, lines, discounts, rules));
    const linePrices = Object.fromEntries(Object.entries(output.inventoryPriceMap).map(([key, [, discounted]]) => [key, Number(discounted)]));
    return { total: Number(output.priceDiscount), linePrices };
  }, [order, fields, lines, discounts, rules]);
}
