import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import type { OrderPenalty } from '../types/Penalty';

/** Penalties of orders (`v1/crm/requests/penalties`). */
export class PenaltyResource extends ResourceService<OrderPenalty> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests/penalties');
  }

  /** Every penalty of the order; a failure is the caller's to show. */
  async ofOrder(orderId: number): Promise<OrderPenalty[]> {
    return (await fetchAllPages<OrderPenalty>(this.api, this.getUrl(), { request: orderId })).results;
  }
}
