export interface OrderLayoutLeft {
  width: number | string | null;
  ordering: string[];
  ordering_flex_style: string[];
  ordering_info: string[];
  ordering_products: string[];
}

export interface CustomFieldDefinition {
  name: string;
  label: string;
  type: string;
  required?: boolean;
  options?: unknown[];
  table?: boolean;
  [key: string]: unknown;
}

/** The tenant's settings object; fields owned by other subjects pass through untouched. */
export interface TenantSettings {
  currency?: string;
  currency_prefix?: boolean;
  language?: string;
  order_layout_left: OrderLayoutLeft;
  order_layout_right_v2: string[];
  feature_point_clean?: boolean;
  feature_sublease?: boolean;
  feature_set?: boolean;
  feature_service?: boolean;
  workshift?: boolean;
  rent_product_types?: string[];
  custom_fields?: Record<string, CustomFieldDefinition[]>;
  [key: string]: unknown;
}

export interface IdRecord {
  id: number | string;
  [key: string]: unknown;
}

export const CONSTANT_LISTS = [
  'CLIENT_TICKS',
  'CLIENT_ATTRACTION_METHOD',
  'SERVICE_TYPE',
  'INVENTORY_GROUP_TYPE',
  'INVENTORY_CATEGORIES',
  'INVENTORY_STATE_STATUS',
  'TARIF_TIME_PERIODS',
  'ORDER_REQUEST_STATUS',
  'PAYMENT_TYPES',
  'RENTAL_POINTS',
  'EXPENSE_COUNTERPARTY',
] as const;

export type ConstantList = (typeof CONSTANT_LISTS)[number];

export type Constants = {
  APPLICATION_READY: boolean;
  /** The service's zone for days and moments, minutes east of UTC. */
  UTC_OFFSET_MINUTES?: number;
} & Record<ConstantList, IdRecord[]>;
export type ConstantsMap = Record<ConstantList, Record<string, IdRecord>>;

export interface TableField {
  key: string;
  active: boolean;
}

export interface TableConfig {
  name: string;
  fields: TableField[];
}

export interface Label {
  key: string;
  language: string;
  [form: string]: unknown;
}
