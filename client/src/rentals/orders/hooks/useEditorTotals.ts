import { useMemo } from 'react';
import type { DiscountRuleMap } from '../../discounts';
import { priceOrder } from '../../pricing';
import type { OrderEditorState } from '../services/OrderEditor';
import { editorPriceInput } from '../utils/editorPriceInput';
import { formServices } from '../utils/serviceKeys';

export interface EditorTotals {
  /** Amount due, or null while the order is not loaded. */
  total: number | null;
  /** Price of each line (after its discounts) by line key. */
  linePrices: Record<string, number>;
  /** Price of each service line (after its discounts) by service key. */
  servicePrices: Record<string, number>;
}

const discountedPrices = (map: Record<string, [unknown, unknown]>) =>
  Object.fromEntries(Object.entries(map).map(([key, [, discounted]]) => [key, Number(discounted)]));

/** The totals the editor shows, computed from the form by the price engine on every change. */
export function useEditorTotals(state: OrderEditorState, rules: DiscountRuleMap): EditorTotals {
  const { order, fields, lines, discounts, services, newServices, weekday, schedule } = state;
  return useMemo(() => {
    if (!order || !fields) return { total: null, linePrices: {}, servicePrices: {} };
    const output = priceOrder(editorPriceInput(order, fields, lines, discounts, rules, formServices(services, newServices), { weekday, schedule }));
    return { total: Number(output.priceDiscount), linePrices: discountedPrices(output.inventoryPriceMap), servicePrices: discountedPrices(output.servicePriceMap) };
  }, [order, fields, lines, discounts, rules, services, newServices, weekday, schedule]);
}
