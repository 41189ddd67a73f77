import { planDiscountRowSave, type DiscountRowDraft, type OrderDiscountRow, type OrderDiscountRowsResource } from '../../../discounts';

export interface RowsSaveTarget {
  orderId: number;
  resource: Pick<OrderDiscountRowsResource, 'savePlan' | 'ofOrder'>;
  /** Saves the order (its amounts follow the rows) and takes the rows read back. */
  saveOrder(): Promise<unknown>;
  setRows(rows: OrderDiscountRow[]): void;
}

export type RowsSaveOutcome = { ok: true } | { ok: false; created: Record<string, OrderDiscountRow> };

/**
 * Writes the rows editor: new rows posted, changed rows patched, removed rows deleted; then
 * the order is saved and the rows read again. When a row call fails it stops there and says
 * which new rows were already created, so the form can keep them as saved.
 */
export async function saveRowsAndOrder(target: RowsSaveTarget, saved: DiscountRowDraft[], form: DiscountRowDraft[]): Promise<RowsSaveOutcome> {
  const result = await target.resource.savePlan(planDiscountRowSave(target.orderId, saved, form));
  if (!result.ok) return { ok: false, created: result.created };
  await target.saveOrder().catch(() => undefined);
  target.setRows(await target.resource.ofOrder(target.orderId));
  return { ok: true };
}
