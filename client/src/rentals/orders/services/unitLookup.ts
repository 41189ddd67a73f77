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
}

/** A page of units for the order's unit picker, leaving out those already on the order. */
export async function searchUnits(query: UnitQuery): Promise<PagedList<OrderItemUnit>> {
  const params: Record<string, unknown> = { page: query.page, pageSize: 20, filter_key: query.filterKey, disabled: false, skip_loader: true };
  if (query.search) params.search = query.search;
  if (query.rentalPoint) params.rental_point = query.rentalPoint;
  if (query.startAt && query.endAt) Object.assign(params, { start_at: query.startAt, end_at: query.endAt });
  return (await core().api.get<PagedList<OrderItemUnit>>('/v1/crm/inventories/', { params })).data;
}
