import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import { asList } from '../../../services/core/api/utils/asList';
import type { OrderItem, Unavailability } from '../types/Order';
import type { LinePayload } from '../utils/planLineSave';
import type { PeriodTariff } from '../utils/periodTariffs';
import type { StoredFilter } from './OrderFilterStore';

const QUIET = { skip_error_handling: true } as const;

export interface GroupProposal {
  group: number;
  count: number;
  filter?: Record<string, unknown>;
  time_period?: number | null;
  start_at: string | null;
  end_at: string | null;
  exclude_ids?: number[];
  inventory_id?: number;
}

/** An order's lines and what the editor asks around them. */
export class OrderLinesResource extends ResourceService<OrderItem> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests');
  }

  /** Lines the service proposes for a quantity of a group, or for one chosen unit (failures go to the caller). */
  async postGroup(orderId: number, body: GroupProposal): Promise<OrderItem[]> {
    const { data } = await this.api.post(this.getUrl('groups'), { request: orderId, ...body }, { params: QUIET });
    return asList<OrderItem>(data) ?? [];
  }

  /** Failures come back to the caller (a clash is not an error until the user says so). */
  async bulkCreate(orderId: number, inventories: LinePayload[], force: boolean): Promise<OrderItem[]> {
    const { data } = await this.api.post(this.getUrl('inventories/bulk_create'), { request: orderId, inventories, force }, { params: QUIET });
    return asList<OrderItem>(data) ?? [];
  }

  async bulkUpdate(orderId: number, inventories: LinePayload[], force: boolean): Promise<void> {
    await this.api.post(this.getUrl('inventories/bulk_update'), { request: orderId, inventories, force }, { params: QUIET });
  }

  async bulkDelete(orderId: number, ids: number[]): Promise<void> {
    await this.api.post(this.getUrl('inventories/bulk_delete'), { request: orderId, ids }, { params: QUIET });
  }

  /** Splits a saved line at now for a new tariff; answers the successor line. */
  async exchange(lineId: number): Promise<OrderItem> {
    return (await this.api.post<OrderItem>(this.getUrl(`inventories/${lineId}/exchange`), {})).data;
  }

  /** The tariffs of the given lines (by line id) for a time period; lines without such a tariff are left out. */
  async periodChange(orderId: number, body: { sets: number[]; inventory_ids: number[]; time_period: number }): Promise<PeriodTariff[]> {
    const { data } = await this.api.post(this.getUrl('period'), { request: orderId, ...body });
    return asList<PeriodTariff>(data) ?? [];
  }

  async storeFilter(key: string, filter: StoredFilter): Promise<void> {
    await this.api.post('/v1/crm/filters/', { key, filter }, { params: QUIET });
  }

  /** Bookings of the units stored under `filterKey` that overlap the period. */
  async unavailables(orderId: number, startAt: string, endAt: string, filterKey: string): Promise<Unavailability[]> {
    const { data } = await this.api.get('/v1/crm/inventories/unavailables/', {
      params: { request: orderId, start_at: startAt, end_at: endAt, filter_key: filterKey, skip_loader: true, ...QUIET },
    });
    return asList<Unavailability>(data) ?? [];
  }
}
