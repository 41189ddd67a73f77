import { isAxiosError } from 'axios';
import { useEffect, useRef, useState } from 'react';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import { setService } from '../services/SetService';
import type { InventorySet, SetStatistics } from '../types/InventorySet';

/**
 * One page of sets and their statistics. The statistics are asked again only when a filter
 * other than the page changed, and only on the first page; a page beyond the end goes back to 1.
 * `prepare` runs before every load (the picker stores the units to leave out first).
 */
export function useSetList(query: QueryParams, onPageGone: () => void, reloadKey = 0, prepare?: () => Promise<unknown>) {
  const [page, setPage] = useState<PagedList<InventorySet> | null>(null);
  const [statistics, setStatistics] = useState<SetStatistics | null>(null);
  const [loading, setLoading] = useState(false);
  const seq = useRef(0);
  const statisticsFor = useRef<string | null>(null);
  const key = JSON.stringify(query);
  useEffect(() => {
    const mine = ++seq.current;
    const { page: pageNo, pageSize: _size, ...filters } = query;
    const filtersKey = JSON.stringify(filters);
    const askStatistics = Number(pageNo) === 1 && (statisticsFor.current !== filtersKey || reloadKey > 0);
    setLoading(true);
    (prepare ? prepare().catch(() => undefined) : Promise.resolve())
      .then(() => {
        if (askStatistics) {
          statisticsFor.current = filtersKey;
          setService()
            .general({ ...filters, skip_loader: true, skip_error_handling: true })
            .then((answer) => mine === seq.current && setStatistics(answer), () => mine === seq.current && setStatistics(null));
        }
        return setService().list(query);
      })
      .then((answer) => mine === seq.current && setPage(answer))
      .catch((error) => {
        if (mine === seq.current && isAxiosError(error) && error.response?.status === 404 && Number(pageNo) !== 1) onPageGone();
      })
      .finally(() => mine === seq.current && setLoading(false));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, reloadKey]);
  return { page, statistics, loading };
}
