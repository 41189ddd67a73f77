import { core } from '../../../services/core';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { asList } from '../../../services/core/api/utils/asList';
import { InventoryGroupType, type InventoryGroup } from '../../../catalog';
import type { UnitQuery } from '../../orders/services/unitLookup';

const QUIET = { skip_loader: true, skip_error_handling: true } as const;
const PAGE_SIZE = 20;

/** What the catalogue picker's product list is limited by (as its unit list is). */
export type GroupQuery = Pick<UnitQuery, 'search' | 'page' | 'filterKey' | 'rentalPoint' | 'startAt' | 'endAt'>;

/** The products of an order's lines, and the products the catalogue picker offers. */
export class OrderGroupsResource {
  constructor(private readonly api: ApiClient) {}

  /** The product records of the order's lines (names and images for the groups block). */
  async listGroups(orderId: number): Promise<InventoryGroup[]> {
    const { data } = await this.api.get('/v1/crm/requests/groups/', { params: { request: orderId, page: 1, pageSize: 500, ...QUIET } });
    return asList<InventoryGroup>(data) ?? [];
  }

  /** One product record (a product not saved on the order yet). */
  async getGroup(id: number): Promise<InventoryGroup> {
    return (await this.api.get<InventoryGroup>(`/v1/crm/groups/${id}/`, { params: QUIET })).data;
  }

  /**
   * A page of rented products at the order's point, each counting its units free in the order's
   * period (leaving out the units stored under the order's filter key).
   */
  async searchGroups(query: GroupQuery): Promise<PagedList<InventoryGroup>> {
    const params: Record<string, unknown> = { page: query.page, pageSize: PAGE_SIZE, type: InventoryGroupType.RENT, filter_key: query.filterKey, ...QUIET };
    if (query.search) params.search = query.search;
    if (query.rentalPoint) params.rental_point = query.rentalPoint;
    if (query.startAt && query.endAt) Object.assign(params, { start_at: query.startAt, end_at: query.endAt });
    return (await this.api.get<PagedList<InventoryGroup>>('/v1/crm/groups/', { params })).data;
  }
}

let shared: OrderGroupsResource | undefined;

/** The resource over the application's one API client. */
export const orderGroupsResource = (): OrderGroupsResource => (shared ??= new OrderGroupsResource(core().api));
