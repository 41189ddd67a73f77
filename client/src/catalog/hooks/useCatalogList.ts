import { isAxiosError } from 'axios';
import { useEffect, useState } from 'react';
import type { PagedList, QueryParams } from '../../services/core/api/types/apiTypes';
import type { InventoryStatistics } from '../types/Inventory';
import { catalog } from '../services/catalogServices';

export const LIST_PAGE_SIZE = 10;

/** The list filters of the address as the service's query (page and size included). */
export function listQuery(filters: Record<string, string>, fixed: QueryParams = {}): QueryParams {
  const { page, pageSize, ...rest } = filters;
  return { disabled: false, ...rest, ...fixed, page: Number(page) || 1, pageSize: Number(pageSize) || LIST_PAGE_SIZE };
}

/**
 * One page of a catalogue list with its statistics; a page beyond the end goes back to page 1.
 * `reloadKey` asks again with the same query.
 */
export function useCatalogList<T>(
  load: (query: QueryParams) => Promise<PagedList<T>>,
  query: QueryParams,
  onPageGone: () => void,
  reloadKey = 0,
) {
  const [page, setPage] = useState<PagedList<T> | null>(null);
  const [statistics, setStatistics] = useState<InventoryStatistics | null>(null);
  const [loading, setLoading] = useState(false);
  const key = JSON.stringify(query);
  useEffect(() => {
    let alive = true;
    setLoading(true);
    load(query)
      .then((answer) => alive && setPage(answer))
      .catch((error) => {
        if (alive && isAxiosError(error) && error.response?.status === 404 && query.page !== 1) onPageGone();
      })
      .finally(() => alive && setLoading(false));
    const { page: _page, pageSize: _size, ...filters } = query;
    catalog()
      .inventories.general({ ...filters, skip_loader: true })
      .then((answer) => alive && setStatistics(answer))
      .catch(() => alive && setStatistics(null));
    return () => {
      alive = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, reloadKey]);
  return { page, statistics, loading };
}
