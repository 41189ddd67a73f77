import { useCallback, useState } from 'react';

/** Filters kept by the component itself, where the address belongs to another screen. */
export function useLocalFilters(initial: Record<string, string> = {}) {
  const [filters, set] = useState<Record<string, string>>(initial);
  const setFilters = useCallback((changes: Record<string, string | number | boolean | null | undefined>) => {
    set((current) => {
      const next = { ...current };
      for (const [key, value] of Object.entries(changes)) {
        if (value === undefined || value === null || value === '') delete next[key];
        else next[key] = String(value);
      }
      return next;
    });
  }, []);
  return { filters, setFilters };
}
