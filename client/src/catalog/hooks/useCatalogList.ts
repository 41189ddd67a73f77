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

/** Where a list's statistics come from, and on which pages they are read again. */
export interface ListStatistics<S> {
  load: (filters: QueryParams) => Promise<S>;
  /** Defaults to every page. */
  readOn?: (query: QueryParams) => boolean;
}

const unitStatistics: ListStatistics<InventoryStatistics> = { load: (filters) => catalog().inventories.general(filters) };

/**
 * One page of a catalogue list with its statistics; a page beyond the end goes back to page 1.
 * `reloadKey` asks again with the same query.
 */
export function useCatalogList<T, S = InventoryStatistics>(
  load: (query: QueryParams) => Promise<PagedList<T>>,
  query: QueryParams,
  onPageGone: () => void,
  reloadKey = 0,
  statisticsSource: ListStatistics<S> = unitStatistics as unknown as ListStatistics<S>,
) {
  const [page, setPage] = useState<PagedList<T> | null>(null);
  const [statistics, setStatistics] = useState<S | null>(null);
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
    if (statisticsSource.readOn?.(query) ?? true) {
      const { page: _page, pageSize: _size, ...filters } = query;
      statisticsSource
        .load({ ...filters, skip_loader: true })
        .then((answer) => alive && setStatistics(answer))
        .catch(() => alive && setStatistics(null));
    }
    return () => {
      alive = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, reloadKey]);
  return { page, statistics, loading };
}
