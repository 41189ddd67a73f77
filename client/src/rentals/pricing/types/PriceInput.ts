/** Money, counts and flags are read leniently: numbers or numeric text, empty = default. */
export type Lenient = string | number | boolean | null | undefined;

/** One `OrderItem` of the order form. */
export interface PriceInputItem {
  key?: string | number | null;
  id?: Lenient;
  /** 0 RENT, 1 SELL. */
  type?: Lenient;
  tarif_price?: Lenient;
  /** Seconds, or "days hh:mm:ss". */
  tarif_duration?: Lenient;
  start_at?: string | null;
  end_at?: string | null;
  /** Set on a replaced line (the id of the line that replaced it). */
  exchange?: Lenient;
  /** Returned lines keep their dates when the period calculator moves the order's end. */
  fact_end_at?: string | null;
}

export interface PriceInputService {
  key?: string | number | null;
  id?: Lenient;
  tarif_price?: Lenient;
  tarif_duration?: Lenient;
  /** The order's when empty. */
  start_at?: string | null;
  end_at?: string | null;
  one_time_payment?: Lenient;
}

/** A row of the order's discounts. */
export interface PriceInputDiscountRow {
  id?: Lenient;
  /** 0 DISCOUNT (a tenant rule), 1 MANUAL. */
  type?: Lenient;
  /** The rule's id of a DISCOUNT row. */
  discount?: Lenient;
  discount_amount?: Lenient;
  scheduled?: Lenient;
  scheduled_amount?: Lenient;
  start_at?: string | null;
  end_at?: string | null;
  request_inventory?: Lenient;
  request_service?: Lenient;
  /** 0 REQUEST, 1 INVENTORY, 2 SERVICE; anything not numeric is REQUEST. */
  destination?: Lenient;
}

export interface PriceInputDiscountRule {
  id?: Lenient;
  name?: string;
  /** The value: a percent or a fixed amount. */
  discount?: Lenient;
  /** 0 PERCENTAGE, 1 PRICE (a fixed amount). */
  discount_type?: Lenient;
  type?: Lenient;
  deleted?: boolean;
}

export interface PriceInput {
  rent_start?: string | null;
  rent_end?: string | null;
  inventories?: PriceInputItem[] | null;
  services?: PriceInputService[] | null;
  discounts?: PriceInputDiscountRow[] | null;
  /** The tenant's rules by id (an object keyed by id, or a list). */
  discountRules?: Record<string, PriceInputDiscountRule> | PriceInputDiscountRule[] | null;
  price_delivery?: Lenient;
  penalty_amount?: Lenient;
  tax_percent?: Lenient;
  tax_included?: Lenient;
  /** Several discounts on one line combine unless this is false. */
  discount_combine?: Lenient;
  /** Daily billing (a DAY order). */
  transaction_schedule?: Lenient;
  /** Days off ("YYYY-MM-DD") of the payment schedule. */
  rest_dates?: string[] | null;
  /** Seconds of days off inside the order's period. */
  rest_duration?: Lenient;
  recalculate_discount_amounts?: Lenient;
  /** Minutes east of UTC of the tenant's zone, in which days are counted (default 300). */
  utc_offset_minutes?: Lenient;
}
