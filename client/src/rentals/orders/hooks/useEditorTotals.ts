import { useMemo } from 'react';
import { toNumber } from '../../../services/core/formats/utils/toNumber';
import type { OrderEditorState } from '../services/OrderEditor';

export interface EditorTotals {
  /** Amount due, or null when it can only be known after saving. */
  total: number | null;
  /** Price of each line by key, when known. */
  linePrices: Record<string, number>;
}

/**
 * The totals the editor shows. The service's stored totals stand in while the form matches
 * what is saved; the client-side price engine replaces this in one place.
 */
export function useEditorTotals(state: OrderEditorState): EditorTotals {
  return useMemo(() => {
    const { order, dirty, loaded } = state;
    if (!order) return { total: null, linePrices: {} };
    const linePrices: Record<string, number> = {};
    if (!dirty) {
      for (const [key, line] of Object.entries(loaded)) {
        const price = toNumber(line.price);
        if (price !== null) linePrices[key] = price;
      }
    }
    return { total: dirty ? null : toNumber(order.price_discount) ?? 0, linePrices };
  }, [state]);
}
