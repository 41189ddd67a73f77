import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { OrderItemUnit } from '../../orders/types/Order';

export interface SetUnitQuery {
  groups: number[];
  filterKey: string;
  rentalPoint: number | null;
  startAt: string | null;
  endAt: string | null;
}

/** Where the set-choice dialog finds units: a page by search, or one unit by its barcode. */
export interface SetUnitLookup {
  search(query: SetUnitQuery, search: string, page: number): Promise<PagedList<OrderItemUnit>>;
  byBarcode(query: SetUnitQuery, code: string): Promise<OrderItemUnit | null>;
}

const PAGE_SIZE = 10;
const QUIET = { skip_loader: true, skip_error_handling: true };

const get = async (params: Record<string, unknown>) =>
  (await core().api.get<PagedList<OrderItemUnit>>('/v1/crm/inventories/', { params: { ...QUIET, disabled: false, ...params } })).data;

/** Asks with the order's period (when given) and its stored exclusions (`filter_key`). */
function withOrderFilters(base: Record<string, unknown>, query: SetUnitQuery) {
  const period = query.startAt && query.endAt ? { start_at: query.startAt, end_at: query.endAt } : {};
  return get({ ...base, ...period, filter_key: query.filterKey });
}

/** Units of the set's products at the order's point, free in its period, leaving out the order's units. */
export const setUnitLookup: SetUnitLookup = {
  search(query, search, page) {
    return withOrderFilters({
      page, pageSize: PAGE_SIZE, group__in: query.groups.join(','),
      ...(search ? { search } : {}),
      ...(query.rentalPoint ? { rental_point: query.rentalPoint } : {}),
    }, query);
  },
  // A barcode names one unit whatever its product: the dialog itself refuses units outside the set.
  async byBarcode(query, code) {
    const page = await withOrderFilters({ page: 1, pageSize: 1, unique_id: code }, { ...query, startAt: null, endAt: null });
    return page.results[0] ?? null;
  },
};
