import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { RentType } from '../../orders/types/Order';
import type { RewardShares } from '../types/RewardShares';

/** An order's rent type and the reward shares of its actions. */
export class RentalSettingsResource {
  constructor(private readonly api: ApiClient) {}

  private url(orderId: number, sub = ''): string {
    return `/v1/crm/requests/${orderId}/${sub ? `${sub}/` : ''}`;
  }

  /** The shares; a failure is the caller's to show. */
  async reward(orderId: number): Promise<RewardShares> {
    return (await this.api.get<RewardShares>(this.url(orderId, 'reward'), { params: { skip_loader: true, skip_error_handling: true } })).data;
  }

  async patchReward(orderId: number, shares: Partial<RewardShares>): Promise<RewardShares> {
    return (await this.api.patch<RewardShares>(this.url(orderId, 'reward'), shares)).data;
  }

  async patchType(orderId: number, type: RentType): Promise<unknown> {
    return (await this.api.patch(this.url(orderId), { type })).data;
  }
}
