import { useEffect, useMemo } from 'react';
import { core } from '../../../services/core';
import { useObservable } from '../../../shared/hooks/useObservable';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import type { Order } from '../../orders/types/Order';
import { OrderSets } from '../services/OrderSets';
import { OrderSetsResource } from '../services/OrderSetsResource';

let resource: OrderSetsResource | undefined;

/** The open order's sets; their records are read after each load of the order (with `feature_set`). */
export function useOrderSets(editor: OrderEditor, order: Order | null, enabled: boolean) {
  const orderSets = useMemo(() => new OrderSets(editor, (resource ??= new OrderSetsResource(core().api))), [editor]);
  useEffect(() => {
    if (enabled && order) void orderSets.load();
  }, [orderSets, order, enabled]);
  const sets = useObservable(orderSets.sets$, orderSets.sets);
  return { orderSets, sets };
}
