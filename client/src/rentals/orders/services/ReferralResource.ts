import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import { asList } from '../../../services/core/api/utils/asList';
import type { OrderReferral } from '../types/Order';

/** Agent shares of orders (`v1/crm/requests/referrals`). */
export class ReferralResource extends ResourceService<OrderReferral> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests/referrals');
  }

  async ofOrder(orderId: number): Promise<OrderReferral[]> {
    return asList<OrderReferral>((await this.api.get(this.getUrl(), { params: { request: orderId, skip_loader: true } })).data) ?? [];
  }

  /** Marks the share paid (the service books the payment). */
  async pay(shareId: number, orderId: number): Promise<OrderReferral> {
    return (await this.api.post<OrderReferral>(this.getUrl(`${shareId}/pay`), { request: orderId })).data;
  }
}
