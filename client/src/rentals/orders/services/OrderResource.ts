import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { asList } from '../../../services/core/api/utils/asList';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import type { ReceiptData } from '../../receipts';
import type { Order, OrderAction, OrderAmounts, OrderCounts, OrderItem } from '../types/Order';

/** Rental orders (`v1/crm/requests`). */
export class OrderResource extends ResourceService<Order> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests');
  }

  override async list(params?: QueryParams): Promise<PagedList<Order>> {
    return super.list({ skip_error_handling: true, ...params });
  }

  async getCount(params?: QueryParams): Promise<OrderCounts> {
    return (await this.api.get<OrderCounts>(this.getUrl('counts'), { params: { skip_error_handling: true, ...params } })).data;
  }

  async getAmount(params?: QueryParams): Promise<OrderAmounts> {
    return (await this.api.get<OrderAmounts>(this.getUrl('amount'), { params: { skip_error_handling: true, ...params } })).data;
  }

  async listActions(orderId: number): Promise<OrderAction[]> {
    return asList<OrderAction>((await this.api.get(this.getUrl(`${orderId}/action`))).data) ?? [];
  }

  async deleteAction(orderId: number, actionId: number): Promise<void> {
    await this.api.delete(this.getUrl(`${orderId}/action/${actionId}`));
  }

  async onReceipt(orderId: number): Promise<ReceiptData> {
    return (await this.api.get<ReceiptData>(this.getUrl(`${orderId}/receipt`))).data;
  }

  /** The order's discount rows (none when they cannot be read: the engine then counts no discounts). */
  async listDiscounts(orderId: number): Promise<Record<string, unknown>[]> {
    try {
      const { data } = await this.api.get(this.getUrl('discounts'), { params: { request: orderId, skip_loader: true, skip_error_handling: true } });
      return asList<Record<string, unknown>>(data) ?? [];
    } catch {
      return [];
    }
  }

  async postDiscount(row: Record<string, unknown>): Promise<Record<string, unknown>> {
    return (await this.api.post(this.getUrl('discounts'), row)).data;
  }

  async listInventories(orderId: number, params?: QueryParams): Promise<OrderItem[]> {
    const query = { request: orderId, ...params };
    const { data } = await this.api.get(this.getUrl('inventories'), { params: { ...query, page: 1, pageSize: 100 } });
    // An order rarely has more than a page of lines; when it does, read them all.
    if (!Array.isArray(data) && data?.next) return (await fetchAllPages<OrderItem>(this.api, this.getUrl('inventories'), query)).results;
    return asList<OrderItem>(data) ?? [];
  }
}
