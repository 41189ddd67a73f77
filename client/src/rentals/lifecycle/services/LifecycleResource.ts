import type { ApiClient } from '../../../services/core/api/ApiClient';
import { asList } from '../../../services/core/api/utils/asList';
import type { Order } from '../../orders/types/Order';
import type { ActionRequest, InspectionRecord, OrderPause } from '../types/Lifecycle';

const ORDERS = '/v1/crm/requests/';

/** The calls that move an order through its statuses, its pauses and its inspections. */
export class LifecycleResource {
  constructor(private readonly api: ApiClient) {}

  /** Sends one action; its failures are the caller's to show (clash, refusal). */
  async sendAction(orderId: number, body: ActionRequest): Promise<Order> {
    const sent = { ...body };
    if (!sent.datetime) delete sent.datetime;
    return (await this.api.post<Order>(`${ORDERS}${orderId}/action/`, sent, { params: { skip_error_handling: true } })).data;
  }

  async archive(orderId: number): Promise<void> {
    await this.api.delete(`${ORDERS}${orderId}/`);
  }

  async restore(orderId: number): Promise<void> {
    await this.api.delete(`${ORDERS}${orderId}/archive/`);
  }

  async listPauses(orderId: number): Promise<OrderPause[]> {
    return asList<OrderPause>((await this.api.get(`${ORDERS}${orderId}/pause/`, { params: { skip_loader: true } })).data) ?? [];
  }

  /** Starts (`paused` true) or ends a pause; saying which makes a repeated request harmless. */
  async setPaused(orderId: number, paused: boolean): Promise<void> {
    await this.api.post(`${ORDERS}${orderId}/pause/`, { paused });
  }

  async createInspection(record: InspectionRecord): Promise<unknown> {
    return (await this.api.post('/v1/crm/inventorizations/bulk_create/', record)).data;
  }
}
