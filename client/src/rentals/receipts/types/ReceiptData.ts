/** A priced line of a receipt: a set, an inventory group or a service. */
export type ReceiptLine = {
  name: string;
  count: number | string;
  price_discount: string | number | null;
};

export type ReceiptSetLine = ReceiptLine & {
  /** The set's id; the order's lines of the set point at it. */
  object_id: number;
};

/** An order line of the editor, as far as the receipt lists the units of a set. */
export type ReceiptInventoryLine = {
  set?: number | null;
  inventory?: number | null;
  inventory_name?: string | null;
};

/** The service's receipt of an order, plus the editor's current lines. */
export type ReceiptData = {
  id: number;
  rental_point_name?: string | null;
  rental_point_address?: string | null;
  rent_start?: string | null;
  rent_end?: string | null;
  manager?: string | null;
  client_name?: string | null;
  client_phone?: string | null;
  sets: ReceiptSetLine[];
  groups: ReceiptLine[];
  services: ReceiptLine[];
  price_discount: string | number | null;
  paid_amount: string | number | null;
  /** Comment texts as HTML. */
  comment_list?: string[] | null;
  inventories?: ReceiptInventoryLine[];
};
