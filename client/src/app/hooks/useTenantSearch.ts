import { useCallback, useEffect, useRef, useState } from 'react';
import { core } from '../../services/core';
import type { Tenant } from '../../services/core/session/types/sessionTypes';

const PAGE_SIZE = 30;
const DEBOUNCE_MS = 300;

/** Tenant search for service staff: debounced, paged, late answers of old searches dropped. */
export function useTenantSearch() {
  const [search, setSearch] = useState('');
  const [query, setQuery] = useState('');
  const [items, setItems] = useState<Tenant[]>([]);
  const [page, setPage] = useState(1);
  const [hasNext, setHasNext] = useState(false);
  const [loading, setLoading] = useState(false);
  const sequence = useRef(0);

  useEffect(() => {
    const timer = setTimeout(() => setQuery(search.trim()), DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [search]);

  const load = useCallback(async (text: string, pageNumber: number) => {
    const ticket = ++sequence.current;
    setLoading(true);
    try {
      const list = await core().tenants.listTenants({ page: pageNumber, pageSize: PAGE_SIZE, search: text });
      if (ticket !== sequence.current) return;
      setItems((previous) => (pageNumber === 1 ? list.results : [...previous, ...list.results]));
      setHasNext(!!list.next);
      setPage(pageNumber);
    } catch {
      if (ticket === sequence.current) setHasNext(false);
    } finally {
      if (ticket === sequence.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load(query, 1);
  }, [query, load]);

  const loadMore = useCallback(() => {
    if (hasNext && !loading) void load(query, page + 1);
  }, [hasNext, loading, load, query, page]);

  return { search, setSearch, query, items, hasNext, loading, loadMore };
}
