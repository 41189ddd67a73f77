export const INDIVIDUAL = 0;
export const LEGAL = 1;
export type ClientType = typeof INDIVIDUAL | typeof LEGAL;

/** A rating relation as the service reads it back. */
export interface ClientTickRelation {
  id: number;
  tick: number;
}

export interface ClientBonusCard {
  id: number;
  amount: number | string;
}

export interface FleetDriver {
  client?: number;
  hire_date?: string | null;
  type?: string | null;
  account_balance?: number | string | null;
  work_status?: string | null;
  fire_date?: string | null;
  current_status?: string | null;
}

/** The unit a client has out now (taxi: their car). */
export interface ClientVehicle {
  id: number;
  name: string;
  unique_id?: string | null;
  number?: string | null;
}

export interface Client {
  id: number;
  name: string;
  type: ClientType;
  phone: string;
  email?: string | null;
  avatar?: string | null;
  attraction?: number | null;
  discount?: number | null;
  ticks?: ClientTickRelation[];
  extra?: Record<string, unknown> | null;
  iin?: string | null;
  bin?: string | null;
  signed?: boolean;
  sign_date?: string | null;
  sign_expires?: string | null;
  created_at?: string;
  last_rent_date?: string | null;
  orders_count?: number;
  total_time?: string | number | null;
  orders_amount?: string | number | null;
  orders_paid_amount?: string | number | null;
  orders_debt_amount?: string | number | null;
  overdue_rentals_amount?: string | number | null;
  balance?: { balance?: string | number | null } | null;
  bonus?: ClientBonusCard | null;
  driver?: FleetDriver | null;
  vehicle?: ClientVehicle | null;
  [key: string]: unknown;
}

export interface IndividualPassport {
  id?: number;
  iin?: string;
  birth_date?: string | null;
  document_number?: string;
  issuer_manual?: string;
  issue_date?: string | null;
  issue_date_end?: string | null;
}

export interface LegalDetails {
  id?: number;
  bin?: string;
  address?: string;
  director?: string;
  iban?: string;
  bank?: string;
  bik?: string;
}

export interface ClientStats {
  count?: number;
  multiple?: number;
  overdue_count?: number;
  overdue_amount?: string | number;
  avg?: string | number;
}

export interface BonusTransaction {
  id: number;
  amount: number | string;
  type: 0 | 1;
  created_at: string;
}

/** A rating of the tenant (constants list CLIENT_TICKS). */
export interface Rating {
  id: number;
  name: string;
  code?: string | null;
  color?: string | null;
  comment?: string | null;
  blacklist?: boolean;
  request_count?: number | null;
  request_amount?: number | string | null;
  debt_limit?: number | string | null;
}

/** An attraction source (constants list CLIENT_ATTRACTION_METHOD). */
export interface AttractionMethod {
  id: number;
  name?: string;
  label?: string;
  comment?: string | null;
}

export const CONDITION_PERCENT = 0;
export const CONDITION_FIXED = 1;
export const CONDITION_SPLIT = 2;
export type ConditionKind = typeof CONDITION_PERCENT | typeof CONDITION_FIXED | typeof CONDITION_SPLIT;

export interface WorkingCondition {
  id: number;
  parent: number | null;
  client: number | null;
  request: number | null;
  condition: ConditionKind;
  value: string;
  split_client: number;
  split_company: number;
}

/** A note on one rating of a client (a comment on the rating relation). */
export interface RatingNote {
  id?: number;
  /** The rating relation the note belongs to. */
  relation?: number;
  tick: number;
  body: string;
  author?: string;
}
