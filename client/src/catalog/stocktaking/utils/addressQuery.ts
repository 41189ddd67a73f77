import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import { ALL_POINTS, STOCKTAKING_PAGE_SIZE } from '../constants/stocktaking';

export type Address = Record<string, string>;

export interface QueryShape {
  /** The query key of the rental point filter, defaulting to the user's current point. */
  pointKey: 'rental_point' | 'inventory__rent_point';
  point: number | null | undefined;
  /** Filters the screen fixes; they never show in the address. */
  fixed?: QueryParams;
}

/** The service's query of the filters kept in the address. */
export function addressToQuery(address: Address, { pointKey, point, fixed = {} }: QueryShape): QueryParams {
  const { page, pageSize, [pointKey]: chosen, state__isnull: unchecked, ...rest } = address;
  const query: QueryParams = { ...rest, page: Number(page) || 1, pageSize: Number(pageSize) || STOCKTAKING_PAGE_SIZE };
  const pointValue = chosen ?? (point ? String(point) : undefined);
  if (pointValue && pointValue !== ALL_POINTS) query[pointKey] = pointValue;
  if (unchecked === 'true') {
    query.state__isnull = true;
    delete query.state;
  }
  return { ...query, ...fixed };
}

/** The address filters that give this query (the inverse of `addressToQuery`). */
export function queryToAddress(query: QueryParams, { pointKey, point, fixed = {} }: QueryShape): Address {
  const address: Address = {};
  for (const [key, value] of Object.entries(query)) {
    if (key in fixed || value === undefined || value === null || value === '' || value === false) continue;
    if (key === 'page' && Number(value) === 1) continue;
    if (key === 'pageSize' && Number(value) === STOCKTAKING_PAGE_SIZE) continue;
    if (key === pointKey && point && String(value) === String(point)) continue;
    address[key] = String(value);
  }
  if (point && query[pointKey] === undefined) address[pointKey] = ALL_POINTS;
  return address;
}

export type StateChoice = 'all' | 'unchecked' | number;

/** Address changes for a choice of the condition selector; every choice returns to page 1. */
export function stateChoiceChanges(choice: StateChoice): Record<string, string | null> {
  if (choice === 'all') return { state: null, state__isnull: null, page: null };
  if (choice === 'unchecked') return { state: null, state__isnull: 'true', page: null };
  return { state: String(choice), state__isnull: null, page: null };
}

export function activeStateChoice(address: Address): StateChoice {
  if (address.state__isnull === 'true') return 'unchecked';
  return address.state ? Number(address.state) : 'all';
}
