import { useCallback, useEffect, useRef, useState } from 'react';
import type { PagedList, QueryParams } from '../../services/core/api/types/apiTypes';
import { SCHEDULE_PAGE_SIZE } from '../constants/scheduleLayout';
import type { ScheduleUnit } from '../types/Schedule';

export interface SchedulePages {
  units: ScheduleUnit[];
  loading: boolean;
  hasMore: boolean;
  /** The whole filter's unit count, from the latest page. */
  count: number;
  loadMore(): void;
}

/**
 * Endless pages of the schedule: a new query starts again from page 1; each request carries a
 * sequence number and answers that are not the latest are dropped; a failure stops paging.
 */
export function useSchedulePages(fetchPage: (params: QueryParams) => Promise<PagedList<ScheduleUnit>>, query: QueryParams | null): SchedulePages {
  const [units, setUnits] = useState<ScheduleUnit[]>([]);
  const [loading, setLoading] = useState(false);
  const [hasMore, setHasMore] = useState(false);
  const [count, setCount] = useState(0);
  const sequence = useRef(0);
  const page = useRef(0);
  const busy = useRef(false);
  const more = useRef(false);

  const load = useCallback(
    async (target: number) => {
      if (!query) return;
      const mine = ++sequence.current;
      busy.current = true;
      setLoading(true);
      try {
        const answer = await fetchPage({ ...query, page: target, pageSize: SCHEDULE_PAGE_SIZE, skip_loader: true });
        if (mine !== sequence.current) return;
        const results = answer?.results ?? [];
        page.current = target;
        more.current = answer?.next ? true : answer?.next === undefined && results.length >= SCHEDULE_PAGE_SIZE;
        setUnits((shown) => (target === 1 ? results : [...shown, ...results]));
        setHasMore(more.current);
        setCount(answer?.count ?? 0);
      } catch {
        if (mine !== sequence.current) return;
        more.current = false;
        setHasMore(false);
        if (target === 1) setUnits([]);
      } finally {
        if (mine === sequence.current) {
          busy.current = false;
          setLoading(false);
        }
      }
    },
    [fetchPage, query],
  );

  useEffect(() => {
    more.current = false;
    void load(1);
  }, [load]);

  const loadMore = useCallback(() => {
    if (!busy.current && more.current) void load(page.current + 1);
  }, [load]);

  return { units, loading, hasMore, count, loadMore };
}
