export type Money = string | number | null;

/** A product of a set: a main item, or a replacement (`alternative` = the main item's id). */
export interface SetItem {
  id: number;
  set?: number;
  group_id: number | null;
  group_name?: string | null;
  group_unique_id?: string | null;
  group_image?: string | null;
  count: number;
  required: boolean;
  alternative: number | null;
  inventories_free?: number;
  inventories_count?: number;
}

/** A set tariff's price for one main item (`id` is the tariff an order line of that item takes). */
export interface SetPriceCell {
  id: number;
  inventory_set: number;
  price: Money;
}

/** A set tariff: a period, its total and one cell per main item. */
export interface SetPrice {
  id: number;
  set?: number;
  name: string;
  period: number | null;
  period_id?: number | null;
  period_name?: string | null;
  /** The period's length in seconds. */
  time?: number | null;
  price: Money;
  cells: SetPriceCell[];
}

export interface InventorySet {
  id: number;
  name: string;
  category: number | null;
  unique_id: string;
  image?: string | null;
  static?: boolean;
  extra?: Record<string, unknown> | null;
  deleted?: boolean;
  items?: SetItem[];
  prices?: SetPrice[];
}

/** `general/` of the set list. */
export interface SetStatistics {
  count: number;
  set_count: number;
  set_available: number;
  amount: Money;
}
