import { useEffect, useMemo } from 'react';
import { useAppContext } from '../../../app/context/AppContext';
import { useObservable } from '../../../shared/hooks/useObservable';
import { OrderEditor } from '../services/OrderEditor';
import { orderServices } from '../services/orderServices';

type PointRecord = { id: number | string; deleted?: boolean };

/** The editor of one open order, loaded on open and closed on leaving. */
export function useOrderEditor(orderId: number) {
  const { constants } = useAppContext();
  const points = constants?.RENTAL_POINTS as PointRecord[] | undefined;
  const editor = useMemo(() => {
    const onlyPoint = () => {
      const active = (points ?? []).filter((point) => !point.deleted);
      return active.length === 1 ? Number(active[0].id) : null;
    };
    return new OrderEditor(orderId, orderServices(), onlyPoint);
    // The rental points only preset a field on load; a new list does not need a new editor.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [orderId]);
  useEffect(() => {
    void editor.load().catch(() => editor.state$.next({ ...editor.state, loading: false }));
    return () => editor.close();
  }, [editor]);
  const state = useObservable(editor.state$, editor.state);
  return { editor, state };
}
