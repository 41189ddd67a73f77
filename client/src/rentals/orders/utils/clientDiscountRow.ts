/** A discount row of the order, as far as the client's discount needs it. */
export interface DiscountRowLike {
  discount?: unknown;
  request_inventory?: unknown;
  request_service?: unknown;
  destination?: unknown;
}

const wholeOrder = (row: DiscountRowLike) =>
  row.request_inventory == null && row.request_service == null && (row.destination == null || row.destination === 0 || row.destination === 'request');

/**
 * The discount row a chosen client brings: their rule for the whole order, unless the rule is
 * deleted or the order already has a whole-order row or a row with that rule.
 */
export function clientDiscountRow(
  orderId: number,
  rule: { id: number; deleted?: boolean } | null | undefined,
  rows: DiscountRowLike[],
): { request: number; type: 0; discount: number; discount_amount: 0 } | null {
  if (!rule || rule.deleted) return null;
  if (rows.some((row) => wholeOrder(row) || Number(row.discount) === rule.id)) return null;
  return { request: orderId, type: 0, discount: rule.id, discount_amount: 0 };
}
