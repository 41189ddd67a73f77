export interface TimePeriod {
  id: number;
  name: string;
  /** Length: seconds, or the service's duration text "D HH:MM:SS". */
  time: number | string;
  weekdays?: number[];
  deleted?: boolean;
}

export interface Tariff {
  id: number;
  name: string;
  price: string | number;
  time_period?: number | null;
  inventory_group?: number;
  inventory?: number;
  inventory_set?: number;
  inventory_set_price?: number;
  order?: number;
  all_days?: boolean;
  weekdays?: number[];
}

/** A tariff row of the product form, sent inside the product create request. */
export interface TariffFormRow {
  order: number;
  name: string;
  price: string;
  time_period?: number | null;
}
