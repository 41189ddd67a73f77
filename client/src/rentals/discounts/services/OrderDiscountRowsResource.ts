import type { ApiClient } from '../../../services/core/api/ApiClient';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { OrderDiscountRow } from '../types/DiscountRowDraft';
import type { DiscountRowBody, DiscountRowSavePlan } from '../utils/planDiscountRowSave';

/** Why a rows save stopped, and which new rows were posted before it did. */
export interface DiscountRowsSaveResult {
  ok: boolean;
  error?: unknown;
  /** Form key → the row the service created for it. */
  created: Record<string, OrderDiscountRow>;
}

/** The discount rows of orders (`v1/crm/requests/discounts`). */
export class OrderDiscountRowsResource extends ResourceService<OrderDiscountRow> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests/discounts');
  }

  /** Every row of one order; a failure is thrown (an empty list would read as "no discounts"). */
  async ofOrder(orderId: number): Promise<OrderDiscountRow[]> {
    return (await fetchAllPages<OrderDiscountRow>(this.api, this.getUrl(), { request: orderId })).results;
  }

  /**
   * Writes a plan: posts, then patches, then deletes, each step's calls together. It stops at the
   * first failed step; the rows posted so far are returned so a retry does not post them twice.
   */
  async savePlan(plan: DiscountRowSavePlan): Promise<DiscountRowsSaveResult> {
    const created: Record<string, OrderDiscountRow> = {};
    const steps: (() => Promise<unknown>)[] = [
      () => Promise.all(plan.create.map(async ({ key, body }) => (created[key] = await this.post(body)))),
      () => Promise.all(plan.patch.map(({ id, body }) => this.patch(id, body satisfies DiscountRowBody))),
      () => Promise.all(plan.delete.map((id) => this.delete(id))),
    ];
    for (const step of steps) {
      try {
        await step();
      } catch (error) {
        return { ok: false, error, created };
      }
    }
    return { ok: true, created };
  }
}
