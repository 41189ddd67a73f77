import { useEffect, useMemo, useRef } from 'react';
import { useObservable } from '../../../shared/hooks/useObservable';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import { orderServices } from '../../orders/services/orderServices';
import type { Order } from '../../orders/types/Order';
import { OrderGroups } from '../services/OrderGroups';
import { orderGroupsResource } from '../services/OrderGroupsResource';

/** The open order's products; their records are read after each load of the order. */
export function useOrderGroups(editor: OrderEditor, order: Order | null, keepUnits: boolean) {
  const keep = useRef(keepUnits);
  keep.current = keepUnits;
  const orderGroups = useMemo(
    () => new OrderGroups(editor, orderGroupsResource(), orderServices().lines, () => keep.current),
    [editor],
  );
  useEffect(() => {
    if (order) void orderGroups.load();
  }, [orderGroups, order]);
  const groups = useObservable(orderGroups.groups$, orderGroups.groups);
  const chosenTariffs = useObservable(orderGroups.tariffs$, orderGroups.tariffs$.value);
  return { orderGroups, groups, chosenTariffs };
}
