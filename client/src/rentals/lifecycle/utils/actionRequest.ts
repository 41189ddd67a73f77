import { OrderActionType, OrderStatus } from '../../orders/types/Order';
import type { ActionRequest } from '../types/Lifecycle';

export type ActionKind = 'reserve' | 'collect' | 'issue' | 'receive' | 'cancel';

const TARGET: Record<ActionKind, { status: OrderStatus; action?: OrderActionType }> = {
  reserve: { status: OrderStatus.RESERVED, action: OrderActionType.RESERVATION },
  collect: { status: OrderStatus.RESERVED, action: OrderActionType.COLLECT },
  issue: { status: OrderStatus.INRENT, action: OrderActionType.ISSUE },
  receive: { status: OrderStatus.COMPLETED, action: OrderActionType.RECEIVEMENT },
  cancel: { status: OrderStatus.CANCELED },
};

/** The action type an action's comment and photos attach to (cancel records none of its own). */
export const actionTypeOf = (kind: ActionKind): OrderActionType | undefined => TARGET[kind].action;

/**
 * The body of one action. Lines travel only for the actions that take them; an empty moment is
 * left out so the service takes the current time.
 */
export function actionRequest(kind: ActionKind, lineIds: number[] = [], moment?: string | null): ActionRequest {
  const body: ActionRequest = { ...TARGET[kind] };
  if (kind === 'collect' || kind === 'issue' || kind === 'receive') body.order_inventories = lineIds;
  if (moment) body.datetime = moment;
  return body;
}

/** The action a phone inspection ends in, from its query; null for a combination that names none. */
export function inspectionRouteAction(type: string | null, action: string | null): 'issue' | 'receive' | null {
  if ((type === 'rent' || type === 'issue') && action === 'start') return 'issue';
  if (type === 'receive' && action === 'complete') return 'receive';
  return null;
}

/** The phone page that inspects the given lines and then issues or takes them back. */
export function inspectionPath(orderId: number, action: 'issue' | 'receive', lineIds: number[], moment?: string | null): string {
  const query = new URLSearchParams({ type: action, ids: lineIds.join(','), action: action === 'issue' ? 'start' : 'complete' });
  if (moment) query.set('datetime', moment);
  return `/orders/${orderId}/inventorization?${query.toString()}`;
}
