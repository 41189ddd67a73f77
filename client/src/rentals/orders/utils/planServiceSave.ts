import type { ServiceLine } from '../types/ServiceLine';
import { sameInstant, sameMoney } from './sameValue';

/** A service line as the service takes it. */
export type ServicePayload = Record<string, unknown>;

export interface ServiceSavePlan {
  patch: { id: number; body: ServicePayload }[];
  /** `key` is the form's key of the new line, sent along so a repeated post is recognised. */
  create: { key: string; body: ServicePayload }[];
}

const address = (line: ServiceLine, field: string) => (line.extra && typeof line.extra === 'object' ? line.extra[field] ?? null : null);

export function servicePayload(orderId: number, line: ServiceLine): ServicePayload {
  return {
    request: orderId,
    service: line.service,
    tarif: line.tarif ?? null,
    tarif_price: line.tarif_price ?? '0',
    tarif_duration: line.tarif_duration ?? '',
    one_time_payment: !!line.one_time_payment,
    worker: line.worker,
    info: line.info ?? '',
    extra: line.extra ?? {},
    start_at: line.start_at,
    end_at: line.end_at,
    request_inventory: line.request_inventory ?? null,
  };
}

/** Whether a saved service line differs from its loaded state in anything a save writes. */
export function serviceChanged(loaded: ServiceLine, current: ServiceLine): boolean {
  return (
    (loaded.request ?? null) !== (current.request ?? null) ||
    loaded.service !== current.service ||
    (loaded.tarif ?? null) !== (current.tarif ?? null) ||
    loaded.worker !== current.worker ||
    !sameMoney(loaded.tarif_price, current.tarif_price) ||
    String(loaded.tarif_duration ?? '') !== String(current.tarif_duration ?? '') ||
    (loaded.info ?? '') !== (current.info ?? '') ||
    address(loaded, 'delivery_address') !== address(current, 'delivery_address') ||
    address(loaded, 'back_delivery_address') !== address(current, 'back_delivery_address') ||
    !sameInstant(loaded.start_at, current.start_at) ||
    !sameInstant(loaded.end_at, current.end_at) ||
    (loaded.request_inventory ?? null) !== (current.request_inventory ?? null)
  );
}

/** The changed saved service lines to patch and the new ones to post. */
export function planServiceSave(
  orderId: number,
  loaded: Record<number, ServiceLine>,
  saved: Record<number, ServiceLine>,
  created: Record<string, ServiceLine>,
): ServiceSavePlan {
  const patch = Object.values(saved)
    .filter((line) => line.id != null && loaded[line.id] && serviceChanged(loaded[line.id], line))
    .map((line) => ({ id: line.id!, body: servicePayload(orderId, line) }));
  const create = Object.entries(created).map(([key, line]) => ({ key, body: { ...servicePayload(orderId, line), key } }));
  return { patch, create };
}

/** A service line lacks what a save needs: its worker. */
export const serviceIncomplete = (line: ServiceLine): boolean => line.worker == null;
