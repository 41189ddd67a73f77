import type { ApiClient } from '../../../services/core/api/ApiClient';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { DepositStatus, type OrderDeposit } from '../types/Deposit';

/** Deposits of one order (`v1/crm/requests/<id>/deposits`) and their money actions. */
export class DepositResource {
  constructor(
    private readonly api: ApiClient,
    readonly orderId: number,
  ) {}

  private url(sub?: string | number): string {
    const base = `/v1/crm/requests/${this.orderId}/deposits/`;
    return sub === undefined ? base : `${base}${sub}/`;
  }

  /** Every deposit of the order (the service answers them all at once, or in pages); a failure is the caller's to show. */
  async list(): Promise<OrderDeposit[]> {
    const { data } = await this.api.get<OrderDeposit[] | PagedList<OrderDeposit>>(this.url(), {
      params: { skip_loader: true, skip_error_handling: true },
    });
    if (Array.isArray(data)) return data;
    if (!data?.next) return data?.results ?? [];
    return (await fetchAllPages<OrderDeposit>(this.api, this.url())).results;
  }

  async create(body: Record<string, unknown>): Promise<OrderDeposit> {
    return (await this.api.post<OrderDeposit>(this.url(), body)).data;
  }

  /** A held deposit takes its money through `receive/`; others are marked received. */
  async receive(deposit: OrderDeposit, way: 'receive' | 'status'): Promise<unknown> {
    if (way === 'receive') return (await this.api.post(this.url(`${deposit.id}/receive`))).data;
    return (await this.api.patch(this.url(deposit.id), { status: DepositStatus.RECEIVED })).data;
  }

  async giveBack(depositId: number): Promise<unknown> {
    return (await this.api.post(this.url(`${depositId}/return`))).data;
  }

  /** Pays the order from a held deposit; the caller shows a refusal itself. */
  async charge(depositId: number, amount: string): Promise<unknown> {
    return (await this.api.post(this.url(`${depositId}/charge`), { amount }, { params: { skip_error_handling: true } })).data;
  }

  async remove(depositId: number): Promise<void> {
    await this.api.delete(this.url(depositId));
  }
}
