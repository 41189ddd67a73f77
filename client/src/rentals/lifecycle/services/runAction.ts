import { errorBody } from '../../../services/core/api/utils/errorBody';
import { OrderStatus, type Order, type OrderAction, type OrderActionType } from '../../orders/types/Order';
import { clashOf, type ClashBody } from '../../orders/services/runOrderSave';
import type { ActionExtras, ActionRequest } from '../types/Lifecycle';
import type { ActionAttachments } from './actionAttachments';
import { actionRequest, actionTypeOf, type ActionKind } from '../utils/actionRequest';

export interface ActionPorts {
  sendAction(orderId: number, body: ActionRequest): Promise<Order>;
  attachments: ActionAttachments;
  track(event: string, properties: Record<string, unknown>): void;
}

/** A refused action: the clash of units, the service's own words, or neither. */
export type ActionFailure = { kind: 'clash'; clash: ClashBody } | { kind: 'message'; text: string } | { kind: 'refused' };

/** What went wrong after the action itself went through (the action stands). */
export type ActionNote = 'comment_failed' | 'upload_failed';

export type ActionOutcome = { ok: true; order: Order; notes: ActionNote[] } | { ok: false; failure: ActionFailure };

export function actionFailure(error: unknown): ActionFailure {
  const clash = clashOf(error);
  if (clash) return { kind: 'clash', clash };
  const body = errorBody(error);
  const text = typeof body.error === 'string' ? body.error : typeof body.detail === 'string' ? body.detail : '';
  return text ? { kind: 'message', text } : { kind: 'refused' };
}

/** The action record a comment and photos go to: the newest of that type, else the first. */
export function actionRecordOf(order: Order, type: OrderActionType | undefined): OrderAction | undefined {
  const actions = order.actions ?? [];
  const ofType = actions.filter((action) => action.type === type);
  return ofType.length ? ofType.reduce((newest, action) => (action.id > newest.id ? action : newest)) : actions[0];
}

/**
 * Sends one action, then files its comment and photos on the action record the answer names
 * and reports the status change. Failing to file them leaves the action as it is.
 */
export async function runAction(
  ports: ActionPorts,
  order: Pick<Order, 'id' | 'status'>,
  kind: Exclude<ActionKind, 'cancel'>,
  lineIds: number[],
  extras: ActionExtras = {},
): Promise<ActionOutcome> {
  let answer: Order;
  try {
    answer = await ports.sendAction(order.id, actionRequest(kind, lineIds, extras.moment));
  } catch (error) {
    return { ok: false, failure: actionFailure(error) };
  }
  const notes: ActionNote[] = [];
  const comment = extras.comment?.trim();
  const photos = extras.photos ?? [];
  const record = comment || photos.length ? actionRecordOf(answer, actionTypeOf(kind)) : undefined;
  if (record) {
    const target = { content_type: 'orderrequestaction', object_id: record.id };
    const [posted, uploaded] = await Promise.allSettled([
      comment ? ports.attachments.postComment({ ...target, body: comment }) : undefined,
      photos.length ? ports.attachments.uploadImages(photos, target) : undefined,
    ]);
    if (posted.status === 'rejected') notes.push('comment_failed');
    if (uploaded.status === 'rejected') notes.push('upload_failed');
  } else if (comment || photos.length) {
    notes.push(...(comment ? ['comment_failed' as const] : []), ...(photos.length ? ['upload_failed' as const] : []));
  }
  ports.track('order_status_changed', { order_id: order.id, from_status: order.status, to_status: answer.status });
  return { ok: true, order: answer, notes };
}

/**
 * Cancels the order and only then records why, so a refused cancel leaves no cancellation note
 * behind. A note that cannot be filed does not undo the cancel.
 */
export async function cancelOrder(ports: ActionPorts, order: Pick<Order, 'id' | 'status'>, reason: string): Promise<ActionOutcome> {
  let answer: Order;
  try {
    answer = await ports.sendAction(order.id, actionRequest('cancel'));
  } catch (error) {
    return { ok: false, failure: actionFailure(error) };
  }
  const notes: ActionNote[] = [];
  await ports.attachments.postComment({
    content_type: 'orderrequest',
    object_id: order.id,
    body: reason,
    context: { is_cancellation: true, status: order.status },
  }).catch(() => notes.push('comment_failed'));
  ports.track('order_cancelled', { order_id: order.id, cancel_reason: reason });
  return { ok: true, order: { ...answer, status: answer.status ?? OrderStatus.CANCELED }, notes };
}
