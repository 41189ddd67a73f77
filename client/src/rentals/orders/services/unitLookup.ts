import { isAxiosError } from 'axios';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { OrderItemUnit } from '../types/Order';

export interface UnitQuery {
  search: string;
  page: number;
  filterKey: string;
  rentalPoint: number | null;
  startAt: string | null;
  endAt: string | null;
  /** Units already on the order (left out when the service cannot do it itself). */
  excluded: number[];
  /** Only units of this group (a replacement stays in its line's group). */
  group?: number | null;
  /** Only units whose status is FREE. */
  free?: boolean;
}

const FREE = 0;

const PAGE_SIZE = 20;
const QUIET = { skip_loader: true, skip_error_handling: true };

const get = async (params: Record<string, unknown>) =>
  (await core().api.get<PagedList<OrderItemUnit>>('/v1/crm/inventories/', { params: { ...QUIET, ...params } })).data;

/**
 * A page of units for the order's unit picker: free in the order's period at its rental point,
 * leaving out those already on the order. A service that does not know one of these filters
 * answers 400; the picker then asks with search and rental point only and leaves the order's
 * units out itself.
 */
export async function searchUnits(query: UnitQuery): Promise<PagedList<OrderItemUnit>> {
  const base: Record<string, unknown> = { page: query.page, pageSize: PAGE_SIZE, disabled: false };
  if (query.search) base.search = query.search;
  if (query.rentalPoint) base.rental_point = query.rentalPoint;
  if (query.group != null) base.group = query.group;
  if (query.free) base.status = FREE;
  try {
    const period = query.startAt && query.endAt ? { start_at: query.startAt, end_at: query.endAt } : {};
    return await get({ ...base, ...period, filter_key: query.filterKey });
  } catch (error) {
    if (!isAxiosError(error) || error.response?.status !== 400) throw error;
  }
  const page = await get(base);
  const excluded = new Set(query.excluded);
  return { ...page, results: page.results.filter((unit) => !excluded.has(unit.id)) };
}
