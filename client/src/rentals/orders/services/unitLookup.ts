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
  /** Units already on the order (the service leaves them out through the filter key). */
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
 * leaving out those already on the order (stored under the order's filter key).
 */
export async function searchUnits(query: UnitQuery): Promise<PagedList<OrderItemUnit>> {
  const params: Record<string, unknown> = { page: query.page, pageSize: PAGE_SIZE, disabled: false, filter_key: query.filterKey };
  if (query.search) params.search = query.search;
  if (query.rentalPoint) params.rental_point = query.rentalPoint;
  if (query.group != null) params.group = query.group;
  if (query.free) params.status = FREE;
  if (query.startAt && query.endAt) Object.assign(params, { start_at: query.startAt, end_at: query.endAt });
  return get(params);
}
