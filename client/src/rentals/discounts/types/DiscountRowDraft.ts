/** Row type: a tenant rule, or an amount typed by hand. */
export const DiscountRowType = { DISCOUNT: 0, MANUAL: 1 } as const;
export type DiscountRowType = (typeof DiscountRowType)[keyof typeof DiscountRowType];

/** The rows editor's tabs; the tab a row is added on is also written as its destination. */
export type DiscountRowTab = 'request' | 'inventory';

/** The values of a discount row, as the service stores them and the rows editor edits them. */
interface DiscountRowValues<Type> {
  type: Type;
  discount: number | null;
  discount_amount: string | number | null;
  scheduled: boolean;
  scheduled_amount: string | number | null;
  /** "YYYY-MM-DD" or null. */
  start_at: string | null;
  end_at: string | null;
  request_inventory: number | null;
  request_service: number | null;
  destination: number | string | null;
}

/** A discount row of the order (`v1/crm/requests/discounts`) as the service returns it. */
export interface OrderDiscountRow extends DiscountRowValues<number> {
  id: number;
  request: number;
  created_by?: number | null;
  [key: string]: unknown;
}

/** A row in the rows editor: a saved row (with its id) or a new one (id null), keyed for the form. */
export interface DiscountRowDraft extends DiscountRowValues<DiscountRowType> {
  key: string;
  id: number | null;
  created_by: number | null;
}

/** What the signed-in user may do with rows: pick rules (`discount_default`), type amounts (`discount_manual`). */
export interface DiscountRowRights {
  rules: boolean;
  manual: boolean;
}
