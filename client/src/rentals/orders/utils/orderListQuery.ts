import dayjs from 'dayjs';
import { LOCAL_ZONE } from '../../../services/core/formats/toLocalZone';
import { ORDERINGS, type OrderListTab } from '../constants/orderListTabs';
import { maxOf, money, moneyText, ZERO } from '../../pricing';
import { OrderStatus, PaymentStatus } from '../types/Order';

/** The fixed query keys each tab adds to the list. */
export function tabQuery(tab: OrderListTab, mergeInrentExceed: boolean): Record<string, unknown> {
  switch (tab) {
    case 'all': return {};
    case 'requests': return { status: 0, grant: false };
    case 'reserved': return { status: 1 };
    case 'inrent': return { status: 2 };
    case 'completed': return { status: 4 };
    case 'expired': return { status: 6 };
    case 'debtor':
      return {
        ...(mergeInrentExceed ? { status__in: [2, 6, 5] } : { status: 5 }),
        payment_status__in: [PaymentStatus.PENDING, PaymentStatus.PARTLY_PAID],
      };
    case 'canceled': return { status: 3 };
    case 'deleted': return { deleted: true };
  }
}

/** The first date range of the list, from the tenant setting `order_default_filter`. */
export function defaultDateRange(setting: unknown, today = dayjs().tz(LOCAL_ZONE)): { start_at?: string; end_at?: string } {
  const day = (value: dayjs.Dayjs) => value.format('YYYY-MM-DD');
  switch (setting) {
    case 'DAY': return { start_at: day(today), end_at: day(today) };
    case 'WEEK': {
      const first = today.subtract((today.day() + 6) % 7, 'day');
      return { start_at: day(first), end_at: day(first.add(1, 'week').subtract(1, 'day')) };
    }
    case 'MONTH': return { start_at: day(today.subtract(15, 'day')), end_at: day(today.add(15, 'day')) };
    case 'QUARTILE': return { start_at: day(today.subtract(45, 'day')), end_at: day(today.add(45, 'day')) };
    case 'YEAR': return { start_at: day(today.subtract(6, 'month')), end_at: day(today.add(6, 'month').subtract(1, 'day')) };
    default: return {};
  }
}

export function storedOrdering(value: string | null): string | null {
  return value && (ORDERINGS as readonly string[]).includes(value) ? value : null;
}

export const orderingStorageKey = (path: string) => `order-list-ordering:${path}`;

/** The payment state a list shows: none for a cancelled order, which awaits no payment. */
export function shownPaymentStatus(order: { status?: OrderStatus; payment_status?: PaymentStatus }): PaymentStatus | null {
  return order.status === OrderStatus.CANCELED || order.payment_status === undefined ? null : order.payment_status;
}

/** The debt a list shows: only while something is still to be paid (never on a cancelled order). */
export function shownDebt(order: { status?: OrderStatus; payment_status?: PaymentStatus; debt?: unknown }): string {
  const state = shownPaymentStatus(order);
  const open = state === PaymentStatus.PENDING || state === PaymentStatus.PARTLY_PAID;
  return moneyText(open ? maxOf(money(order.debt), ZERO) : ZERO);
}

/** What was paid above the amount due. */
export function overpayment(order: { paid_amount?: unknown; price_discount?: unknown }): string {
  return moneyText(maxOf(money(order.paid_amount) - money(order.price_discount), ZERO));
}

/**
 * The address query of another tab: the filters stay, the page starts at 1 and the ordering is
 * the one remembered for that tab (none on the requests tab, which remembers none).
 */
export function tabSwitchSearch(params: URLSearchParams, nextTab: OrderListTab, storedFor: (path: string) => string | null): string {
  const next = new URLSearchParams(params);
  next.delete('page');
  next.delete('ordering');
  const ordering = nextTab === 'requests' ? null : storedOrdering(storedFor(`/orders/${nextTab}`));
  if (ordering) next.set('ordering', ordering);
  return next.toString();
}
