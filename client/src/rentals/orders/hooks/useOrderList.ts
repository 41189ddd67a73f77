import { useEffect, useRef, useState } from 'react';
import { isAxiosError } from 'axios';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { orderServices } from '../services/orderServices';
import type { Order, OrderAmounts, OrderCounts } from '../types/Order';

/**
 * A page of orders, the tab counts and the totals of a query. Answers of superseded requests
 * are dropped; failures keep what was shown; a 404 (a page past the end) asks for page 1.
 */
export function useOrderList(query: Record<string, unknown>, onPageGone: () => void) {
  const [list, setList] = useState<PagedList<Order> | null>(null);
  const [loading, setLoading] = useState(false);
  const [counts, setCounts] = useState<OrderCounts | null>(null);
  const [amounts, setAmounts] = useState<OrderAmounts | null>(null);
  const seq = useRef(0);
  const key = JSON.stringify(query);

  useEffect(() => {
    const mine = ++seq.current;
    const { orders } = orderServices();
    setLoading(true);
    orders.list(query)
      .then((answer) => mine === seq.current && setList(answer))
      .catch((error) => {
        if (mine === seq.current && isAxiosError(error) && error.response?.status === 404) onPageGone();
      })
      .finally(() => mine === seq.current && setLoading(false));
    const { page: _page, pageSize: _size, ordering: _ordering, ...base } = query;
    orders.getAmount(base).then((answer) => mine === seq.current && setAmounts(answer), () => undefined);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);

  useEffect(() => {
    orderServices().orders.getCount().then(setCounts, () => undefined);
  }, []);

  return { list, loading, counts, amounts };
}
