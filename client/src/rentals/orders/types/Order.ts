/** Order statuses as the service stores them. */
export enum OrderStatus {
  REQUEST = 0,
  RESERVED = 1,
  INRENT = 2,
  CANCELED = 3,
  COMPLETED = 4,
  DEBTOR = 5,
  EXCEED = 6,
}

export enum PaymentStatus {
  PENDING = 0,
  PAID = 1,
  PARTLY_PAID = 2,
}

export enum RentType {
  DURATION = 0,
  DAY = 1,
}

export enum OrderActionType {
  RESERVATION = 0,
  ISSUE = 1,
  RECEIVEMENT = 2,
  CANCEL = 3,
  ARCHIVE = 4,
  COLLECT = 5,
  CREATION = 6,
  DELIVERY_PICKUP = 7,
  DELIVERY_ISSUE = 8,
}

export enum ItemKind {
  RENT = 0,
  SELL = 1,
}

export enum ReferralStatus {
  PAID = 0,
  PENDING = 1,
}

export type Money = string | number | null;

/** The client as the order list embeds it. */
export interface OrderClientSummary {
  id: number;
  name?: string | null;
  phone?: string | null;
  [key: string]: unknown;
}

export interface OrderListItem {
  id: number;
  inventory_name?: string | null;
  inventory_unique_id?: string | null;
  inventory_car_number?: string | null;
  inventory_car_tech_passport?: string | null;
  image?: string | null;
  started?: boolean | null;
  returned?: boolean | null;
}

export interface OrderAction {
  id: number;
  type: OrderActionType;
  user?: number | string | { id: number; name?: string; first_name?: string; last_name?: string } | null;
  created_at: string;
  inventories?: number[];
  comments?: { id: number; body: string }[];
  images?: { id: number; image: string; thumb?: string }[];
}

export interface OrderReferral {
  id?: number | null;
  agent: number | null;
  amount: Money;
  paid_amount?: Money;
  status: ReferralStatus;
  request?: number;
}

/** An order as `v1/crm/requests` reads it (the list embeds the client as an object). */
export interface Order {
  id: number;
  unique_id?: string | null;
  status: OrderStatus;
  type?: RentType;
  client: number | OrderClientSummary | null;
  rent_start: string | null;
  rent_end: string | null;
  rent_fact_start?: string | null;
  rent_fact_end?: string | null;
  autorenewal?: boolean;
  rental_point?: number | null;
  rental_point_return?: number | null;
  default_tarif_period?: number | null;
  discount?: number | null;
  discount_type?: number | null;
  discount_amount?: Money;
  discount_combine?: boolean;
  penalty_disabled?: boolean;
  penalty_step_duriation?: string | null;
  penalty_amount?: Money;
  tax_percent?: Money;
  tax_included?: boolean;
  price?: Money;
  price_inventory?: Money;
  price_service?: Money;
  price_tax?: Money;
  price_discount?: Money;
  price_accrued?: Money;
  paid_amount?: Money;
  debt?: Money;
  payment_status?: PaymentStatus;
  deposit_total?: Money;
  deposit_due?: Money;
  deposit_held?: Money;
  extra?: Record<string, unknown> | null;
  deleted?: boolean;
  created_at?: string;
  plus_id?: number | null;
  actions?: OrderAction[];
  comments?: { user?: unknown; body: string; created_at?: string }[];
  inventories?: OrderListItem[];
  /** The service as its name, or as its id while the service catalogue does not name it. */
  services?: { id: number; service: string | number | null; worker?: string | null }[];
  referrals?: OrderReferral[];
  [key: string]: unknown;
}

/** A unit as an order line carries it. */
export interface OrderItemUnit {
  id: number;
  name?: string | null;
  unique_id?: string | null;
  group?: number | null;
  rental_point?: number | null;
  image?: string | null;
  [key: string]: unknown;
}

/** A line of `v1/crm/requests/inventories`. */
export interface OrderItem {
  id: number | null;
  request?: number;
  inventory: OrderItemUnit | null;
  inventory_group: number | null;
  set?: number | null;
  set_group?: string | null;
  type: ItemKind;
  tarif: number | null;
  tarif_price: Money;
  tarif_duration: string | number | null;
  discount?: number | null;
  start_at: string | null;
  end_at: string | null;
  fact_start_at?: string | null;
  fact_end_at?: string | null;
  exchange?: number | null;
  penalty_amount?: Money;
  warehouse?: number | null;
  counterparty?: number | null;
  /** The form key the line was created under (the service keeps it). */
  key?: string | null;
  /** Client-side clash marks; never sent. */
  unavailable?: boolean;
  unavailables?: Unavailability[];
  [key: string]: unknown;
}

/** An entry of `v1/crm/inventories/unavailables/`. */
export interface Unavailability {
  inventory: number;
  request_id: number | null;
  start_at: string;
  end_at: string;
  [key: string]: unknown;
}

export interface OrderCounts {
  all: number;
  request: number;
  reserve: number;
  inrent: number;
  completed: number;
  cancelled: number;
  debtor: number;
  exceed: number;
  deleted: number;
}

export interface OrderAmounts {
  price_sum: Money;
  price_discount_sum: Money;
  tax_amount_sum: Money;
  paid_amount_sum: Money;
  debt_amount_sum: Money;
  deposit_total_sum: Money;
  deposit_due_sum: Money;
}
