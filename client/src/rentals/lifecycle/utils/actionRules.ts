import { ItemKind, OrderActionType, OrderStatus, type Order, type OrderItem } from '../../orders/types/Order';
import type { LineAction } from '../types/Lifecycle';

export type LifecycleSettings = Record<string, unknown> | null | undefined;

const on = (settings: LifecycleSettings, key: string) => !!settings?.[key];

const WORKING = [OrderStatus.REQUEST, OrderStatus.RESERVED, OrderStatus.INRENT, OrderStatus.EXCEED, OrderStatus.DEBTOR];
const AFTER_RESERVE = [OrderStatus.RESERVED, OrderStatus.INRENT, OrderStatus.EXCEED, OrderStatus.DEBTOR];
const RUNNING = [OrderStatus.INRENT, OrderStatus.EXCEED];
const NOT_CANCELLABLE = [OrderStatus.CANCELED, OrderStatus.COMPLETED, OrderStatus.DEBTOR];

export const isReplaced = (line: OrderItem): boolean => line.exchange != null;

/** Lines not handed out yet: no actual dates and not replaced by another line. */
export const openLines = (lines: OrderItem[]): OrderItem[] =>
  lines.filter((line) => !line.fact_start_at && !line.fact_end_at && !isReplaced(line));

/** Rented lines that are out now: issued, not returned and not replaced. */
export const outLines = (lines: OrderItem[]): OrderItem[] =>
  lines.filter((line) => line.type === ItemKind.RENT && !!line.fact_start_at && !line.fact_end_at && !isReplaced(line));

/** The line ids the order's COLLECT actions name. */
export function collectedIds(order: Pick<Order, 'actions'>): Set<number> {
  return new Set((order.actions ?? []).filter((action) => action.type === OrderActionType.COLLECT).flatMap((action) => action.inventories ?? []));
}

export interface ActionButtons {
  reserve: boolean;
  collect: boolean;
  issue: boolean;
  receive: boolean;
  cancel: boolean;
  archive: boolean;
  restore: boolean;
  pause: boolean;
}

/** Which buttons the order's action bar shows. */
export function actionButtons(order: Order, lines: OrderItem[], settings: LifecycleSettings, serviceCount: number): ActionButtons {
  const { status } = order;
  const collected = collectedIds(order);
  const hasServices = serviceCount > 0;
  const open = openLines(lines);
  let issue: boolean;
  if (!open.length) issue = status === OrderStatus.RESERVED && hasServices;
  else if (on(settings, 'reservation')) issue = AFTER_RESERVE.includes(status);
  else if (on(settings, 'collection')) issue = WORKING.includes(status) && collected.size > 0;
  else issue = WORKING.includes(status);
  const receive = outLines(lines).length ? [...RUNNING, OrderStatus.DEBTOR].includes(status) : RUNNING.includes(status) && hasServices;
  return {
    reserve: on(settings, 'reservation') && status === OrderStatus.REQUEST,
    collect: on(settings, 'collection') && WORKING.includes(status) && lines.some((line) => !isReplaced(line) && (line.id == null || !collected.has(line.id))),
    issue,
    receive,
    cancel: !NOT_CANCELLABLE.includes(status),
    archive: !order.deleted,
    restore: !!order.deleted,
    pause: on(settings, 'order_pause') && RUNNING.includes(status),
  };
}

/** Whether a line can be ticked in the selection dialog of an action (only saved lines can be sent). */
export function isSelectable(action: LineAction, line: OrderItem, collected: Set<number>, settings: LifecycleSettings): boolean {
  if (line.id == null || isReplaced(line)) return false;
  switch (action) {
    case 'collect':
      return !collected.has(line.id);
    case 'issue':
      return !line.fact_start_at && !line.fact_end_at && (!on(settings, 'collection') || collected.has(line.id));
    case 'receive':
      return line.type !== ItemKind.SELL && outLines([line]).length === 1;
  }
}

/** The lines an issue or return concerns before anything is chosen. */
export function candidates(action: 'issue' | 'receive', lines: OrderItem[]): OrderItem[] {
  return action === 'issue' ? openLines(lines) : outLines(lines);
}

/** Whether issue or return goes through the selection dialog. */
export function needsSelection(action: 'issue' | 'receive', lines: OrderItem[], settings: LifecycleSettings): boolean {
  if (!candidates(action, lines).length) return false;
  return action === 'issue' ? !on(settings, 'single_issue') : !on(settings, 'single_recievement');
}

/** Whether the chosen lines are inspected before the action is sent. */
export function needsInspection(action: 'issue' | 'receive', status: OrderStatus, chosen: OrderItem[], settings: LifecycleSettings): boolean {
  const rent = chosen.some((line) => line.type === ItemKind.RENT);
  if (action === 'issue') return on(settings, 'feature_inventorization_before') && status === OrderStatus.RESERVED && rent;
  return on(settings, 'feature_inventorization_after') && rent;
}
