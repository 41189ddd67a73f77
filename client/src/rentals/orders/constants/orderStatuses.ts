import { OrderActionType, OrderStatus, PaymentStatus } from '../types/Order';

/** Label key and the tenant setting that holds the colour of each status. */
export const ORDER_STATUS_META: Record<OrderStatus, { label: string; colorKey: string }> = {
  [OrderStatus.REQUEST]: { label: 'common.order_status.request', colorKey: 'request' },
  [OrderStatus.RESERVED]: { label: 'common.order_status.reserve', colorKey: 'reserve' },
  [OrderStatus.INRENT]: { label: 'common.order_status.inrent', colorKey: 'inrent' },
  [OrderStatus.CANCELED]: { label: 'common.order_status.cancel', colorKey: 'cancel' },
  [OrderStatus.COMPLETED]: { label: 'common.order_status.completed', colorKey: 'completed' },
  [OrderStatus.DEBTOR]: { label: 'common.order_status.debtor', colorKey: 'debtor' },
  [OrderStatus.EXCEED]: { label: 'common.order_status.exceed', colorKey: 'exceed' },
};

export const ARCHIVED_LABEL = 'common.order_status.deleted';

/** Used when the tenant has not chosen a colour. */
export const FALLBACK_STATUS_COLOR = '#9ca3af';

export const PAYMENT_STATUS_LABELS: Record<PaymentStatus, string> = {
  [PaymentStatus.PENDING]: 'orders.table.pending',
  [PaymentStatus.PAID]: 'common.table.headers.paid',
  [PaymentStatus.PARTLY_PAID]: 'orders.table.partly_paid',
};

export const ACTION_LABELS: Record<OrderActionType, string> = {
  [OrderActionType.RESERVATION]: 'orders.card.reserved_by',
  [OrderActionType.ISSUE]: 'orders.card.issued_by',
  [OrderActionType.RECEIVEMENT]: 'orders.card.received_by',
  [OrderActionType.CANCEL]: 'orders.card.user_canceled',
  [OrderActionType.ARCHIVE]: 'orders.card.user_archived',
  [OrderActionType.COLLECT]: 'orders.card.collected_by',
  [OrderActionType.CREATION]: 'orders.card.created_by',
  [OrderActionType.DELIVERY_PICKUP]: 'settings.user_actions.delivery_pickup',
  [OrderActionType.DELIVERY_ISSUE]: 'settings.user_actions.delivery_issue',
};

/** History entries that cannot be undone by deleting them. */
export const PERMANENT_ACTIONS = [
  OrderActionType.CREATION, OrderActionType.DELIVERY_PICKUP, OrderActionType.DELIVERY_ISSUE, OrderActionType.ARCHIVE, OrderActionType.CANCEL,
];

/** The card's action summary lists these types in this order. */
export const SUMMARY_ACTION_ORDER = [
  OrderActionType.RESERVATION, OrderActionType.COLLECT, OrderActionType.ISSUE, OrderActionType.RECEIVEMENT, OrderActionType.CANCEL, OrderActionType.ARCHIVE,
];

export function statusColor(settings: Record<string, unknown> | null | undefined, status: OrderStatus): string {
  const value = settings?.[ORDER_STATUS_META[status]?.colorKey];
  return typeof value === 'string' && value.startsWith('#') ? value : FALLBACK_STATUS_COLOR;
}
