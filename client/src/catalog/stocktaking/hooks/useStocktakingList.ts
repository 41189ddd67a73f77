import { isAxiosError } from 'axios';
import { useEffect, useRef, useState } from 'react';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';

/**
 * One page of a stock-taking list. A page that is gone (404) goes back to page 1; late answers
 * of an earlier query are dropped. With `append` (phone-size screens) later pages extend the list.
 */
export function useStocktakingList<T>(load: (query: QueryParams) => Promise<PagedList<T>>, query: QueryParams, onPageGone: () => void, reloadKey = 0, append = false) {
  const [page, setPage] = useState<PagedList<T> | null>(null);
  const [loading, setLoading] = useState(false);
  const seq = useRef(0);
  const key = JSON.stringify(query);
  useEffect(() => {
    const mine = ++seq.current;
    setLoading(true);
    load(query)
      .then((answer) => {
        if (mine !== seq.current) return;
        setPage((current) => (append && Number(query.page) > 1 && current ? { ...answer, results: [...current.results, ...answer.results] } : answer));
      })
      .catch((error) => {
        if (mine === seq.current && isAxiosError(error) && error.response?.status === 404 && Number(query.page) !== 1) onPageGone();
      })
      .finally(() => mine === seq.current && setLoading(false));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, reloadKey]);
  return { page, loading };
}
