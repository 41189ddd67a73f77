import { useMemo } from 'react';
import type { DiscountRuleMap } from '../../discounts';
import { tryPriceOrder, type PriceAttempt, type PriceFailure, type PriceOutput } from '../../pricing';
import type { OrderEditorState } from '../services/OrderEditor';
import { editorPriceInput } from '../utils/editorPriceInput';
import { formServices } from '../utils/serviceKeys';

export interface EditorTotals {
  /** Amount due (exact decimal text), or null while the order is not loaded or cannot be priced. */
  total: string | null;
  /** Price of each line (after its discounts) by line key. */
  linePrices: Record<string, string>;
  /** Price of each service line (after its discounts) by service key. */
  servicePrices: Record<string, string>;
  /** The engine's whole answer (the payment panel's lines), or null while the order is not loaded. */
  output: PriceOutput | null;
  /** Set when the amounts typed are beyond what can be priced: the fields at fault. */
  failure: PriceFailure | null;
}

const discountedPrices = (map: Record<string, [string, string]>) =>
  Object.fromEntries(Object.entries(map).map(([key, [, discounted]]) => [key, discounted]));

type PricedState = Pick<OrderEditorState, 'order' | 'fields' | 'lines' | 'discounts' | 'services' | 'newServices' | 'weekday' | 'schedule'>;

/**
 * The engine's answer for the form, with other discount rows when given (the rows editor's
 * preview). Never throws: it runs while the screen renders, and a throw there would lose the edits.
 */
export function priceEditorForm(state: PricedState, rules: DiscountRuleMap, discounts = state.discounts): PriceAttempt | null {
  const { order, fields, lines, services, newServices, weekday, schedule } = state;
  if (!order || !fields) return null;
  return tryPriceOrder(editorPriceInput(order, fields, lines, discounts, rules, formServices(services, newServices), { weekday, schedule }));
}

const NOT_PRICED: EditorTotals = { total: null, linePrices: {}, servicePrices: {}, output: null, failure: null };

/** The totals the editor shows, computed from the form by the price engine on every change. */
export function useEditorTotals(state: OrderEditorState, rules: DiscountRuleMap): EditorTotals {
  const { order, fields, lines, discounts, services, newServices, weekday, schedule } = state;
  return useMemo(() => {
    const priced = priceEditorForm({ order, fields, lines, discounts, services, newServices, weekday, schedule }, rules);
    if (!priced) return NOT_PRICED;
    if (!priced.output) return { ...NOT_PRICED, failure: priced.failure };
    const { output } = priced;
    return { total: output.priceDiscount, linePrices: discountedPrices(output.inventoryPriceMap), servicePrices: discountedPrices(output.servicePriceMap), output, failure: null };
  }, [order, fields, lines, discounts, rules, services, newServices, weekday, schedule]);
}
