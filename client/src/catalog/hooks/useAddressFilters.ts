import { useCallback, useMemo } from 'react';
import { useSearchParams } from 'react-router-dom';

/** List filters kept in the address query, so a reload or a shared link restores them. */
export function useAddressFilters() {
  const [params, setParams] = useSearchParams();
  const filters = useMemo(() => Object.fromEntries(params.entries()) as Record<string, string>, [params]);
  const setFilters = useCallback(
    (changes: Record<string, string | number | boolean | null | undefined>) => {
      setParams(
        (current) => {
          const next = new URLSearchParams(current);
          for (const [key, value] of Object.entries(changes)) {
            if (value === undefined || value === null || value === '') next.delete(key);
            else next.set(key, String(value));
          }
          return next;
        },
        { replace: true },
      );
    },
    [setParams],
  );
  return { filters, setFilters };
}
