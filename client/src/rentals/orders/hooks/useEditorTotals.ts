import { useMemo } from 'react';
import type { DiscountRuleMap } from '../../discounts';
import { priceOrder, type PriceOutput } from '../../pricing';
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
  /** The engine's whole answer (the payment panel's lines), or null while the order is not loaded. */
  output: PriceOutput | null;
}

const discountedPrices = (map: Record<string, [unknown, unknown]>) =>
  Object.fromEntries(Object.entries(map).map(([key, [, discounted]]) => [key, Number(discounted)]));

type PricedState = Pick<OrderEditorState, 'order' | 'fields' | 'lines' | 'discounts' | 'services' | 'newServices' | 'weekday' | 'schedule'>;

/** The engine's answer for the form, with other discount rows when given (the rows editor's preview). */
export function priceEditorForm(state: PricedState, rules: DiscountRuleMap, discounts = state.discounts): PriceOutput | null {
  const { order, fields, lines, services, newServices, weekday, schedule } = state;
  if (!order || !fields) return null;
  return priceOrder(editorPriceInput(order, fields, lines, discounts, rules, formServices(services, newServices), { weekday, schedule }));
}

/** The totals the editor shows, computed from the form by the price engine on every change. */
export function useEditorTotals(state: OrderEditorState, rules: DiscountRuleMap): EditorTotals {
  const { order, fields, lines, discounts, services, newServices, weekday, schedule } = state;
  return useMemo(() => {
    const output = priceEditorForm({ order, fields, lines, discounts, services, newServices, weekday, schedule }, rules);
    if (!output) return { total: null, linePrices: {}, servicePrices: {}, output: null };
    return { total: Number(output.priceDiscount), linePrices: discountedPrices(output.inventoryPriceMap), servicePrices: discountedPrices(output.servicePriceMap), output };
  }, [order, fields, lines, discounts, rules, services, newServices, weekday, schedule]);
}
