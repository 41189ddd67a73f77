import { useEffect, useState } from 'react';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';

/** The search field's text; it reaches the filters (on page 1) `delay` ms after the last keystroke. */
export function useSearchText(filters: Record<string, string>, setFilters: (changes: Record<string, string | null>) => void, delay: number) {
  const [text, setText] = useState(filters.search ?? '');
  const search = useDebouncedValue(text.trim(), delay);
  useEffect(() => {
    if ((filters.search ?? '') !== search) setFilters({ search: search || null, page: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search]);
  return [text, setText] as const;
}
