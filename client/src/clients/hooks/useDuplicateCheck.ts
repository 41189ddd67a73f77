import { useEffect, useState } from 'react';
import { clientServices } from '../services/clientServices';
import type { Client } from '../types/Client';
import { useDebouncedValue } from './useDebouncedValue';

const DELAY_MS = 1000;

/** An existing client with this name or IIN, asked a second after the value stops changing. */
export function useDuplicateCheck(filter: 'name' | 'individual_passport__iin', value: unknown, enabled: boolean): Client | null {
  const settled = useDebouncedValue(String(value ?? '').trim(), DELAY_MS);
  const [found, setFound] = useState<Client | null>(null);
  useEffect(() => {
    setFound(null);
    if (!enabled || !settled) return;
    let current = true;
    clientServices()
      .clients.list({ [filter]: settled, page: 1, pageSize: 1, skip_loader: true, skip_error_handling: true })
      .then((page) => current && setFound(page.results?.[0] ?? null))
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, [filter, settled, enabled]);
  return found;
}
