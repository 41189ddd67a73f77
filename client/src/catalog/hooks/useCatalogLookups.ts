import { useMemo } from 'react';
import { useAppContext } from '../../app/context/AppContext';
import type { InventoryCategory, InventoryState } from '../types/InventoryState';
import type { TimePeriod } from '../types/Tariff';

interface Named {
  id: number;
  name: string;
  [key: string]: unknown;
}

/** The catalogue's reference lists from the constants, as lists and by id. */
export function useCatalogLookups() {
  const { constants } = useAppContext();
  return useMemo(() => {
    const list = <T,>(name: string) => ((constants as Record<string, unknown> | null)?.[name] as T[] | undefined) ?? [];
    const byId = <T extends { id: number }>(items: T[]) => Object.fromEntries(items.map((item) => [String(item.id), item])) as Record<string, T>;
    const categories = list<InventoryCategory>('INVENTORY_CATEGORIES');
    const states = list<InventoryState>('INVENTORY_STATE_STATUS');
    const periods = list<TimePeriod>('TARIF_TIME_PERIODS').filter((period) => !period.deleted);
    const rentalPoints = list<Named>('RENTAL_POINTS').filter((point) => !point.deleted);
    const orderStatuses = list<Named>('ORDER_REQUEST_STATUS');
    return {
      categories,
      states,
      periods,
      rentalPoints,
      categoryById: byId(categories),
      stateById: byId(states),
      periodById: byId(list<TimePeriod>('TARIF_TIME_PERIODS')),
      rentalPointById: byId(rentalPoints),
      orderStatusById: byId(orderStatuses),
    };
  }, [constants]);
}
