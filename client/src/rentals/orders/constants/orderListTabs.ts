import type { OrderCounts } from '../types/Order';

export const ORDER_LIST_TABS = ['all', 'requests', 'reserved', 'inrent', 'completed', 'expired', 'debtor', 'canceled', 'deleted'] as const;
export type OrderListTab = (typeof ORDER_LIST_TABS)[number];

/** The count of each tab in the answer of `counts/`. */
export const TAB_COUNT_KEY: Record<OrderListTab, keyof OrderCounts> = {
  all: 'all',
  requests: 'request',
  reserved: 'reserve',
  inrent: 'inrent',
  completed: 'completed',
  expired: 'exceed',
  debtor: 'debtor',
  canceled: 'cancelled',
  deleted: 'deleted',
};

export const TAB_LABEL: Record<OrderListTab, string> = {
  all: 'orders.tabs.all',
  requests: 'common.order_status.request',
  reserved: 'common.order_status.reserve',
  inrent: 'common.order_status.inrent',
  completed: 'common.order_status.completed',
  expired: 'common.order_status.exceed',
  debtor: 'common.order_status.debtor',
  canceled: 'common.order_status.cancel',
  deleted: 'common.order_status.deleted',
};

export const ORDERINGS = [
  'rent_start', '-rent_start', 'payment_status', '-payment_status', 'price_discount', '-price_discount',
  'penalty_amount', '-penalty_amount', 'debt', '-debt',
] as const;
