import { useEffect, useRef, useState } from 'react';
import type { PagedList } from '../../../services/core/api/types/apiTypes';

const SEARCH_DELAY_MS = 500;

/**
 * A picker's searchable, paged list: typed searches wait a moment, a page is asked again when
 * `deps` or `refresh()` say so, and only the newest answer is shown.
 */
export function usePickerPages<T>(fetchPage: (search: string, page: number) => Promise<PagedList<T>>, deps: unknown[]) {
  const [search, setSearchText] = useState('');
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<T[]>([]);
  const [total, setTotal] = useState(0);
  const [loading, setLoading] = useState(false);
  const [version, setVersion] = useState(0);
  const seq = useRef(0);

  useEffect(() => {
    const mine = ++seq.current;
    setLoading(true);
    const timer = setTimeout(() => {
      fetchPage(search.trim(), page)
        .then((answer) => {
          if (mine !== seq.current) return;
          setRows(answer.results);
          setTotal(answer.count);
        })
        .catch(() => mine === seq.current && setRows([]))
        .finally(() => mine === seq.current && setLoading(false));
    }, search ? SEARCH_DELAY_MS : 0);
    return () => clearTimeout(timer);
    // The caller names what the fetch depends on.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search, page, version, ...deps]);

  return {
    rows,
    total,
    page,
    loading,
    setPage,
    setSearch: (text: string) => {
      setSearchText(text);
      setPage(1);
    },
    refresh: () => setVersion((value) => value + 1),
  };
}
