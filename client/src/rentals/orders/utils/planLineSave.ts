import type { OrderItem } from '../types/Order';
import { savedIdOfKey } from './lineKeys';
import { sameInstant, sameMoney } from './sameValue';

/** A line as the bulk endpoints take it. */
export interface LinePayload {
  id?: number;
  request: number;
  set: number | null;
  set_group: string | null;
  inventory_group: number | null;
  inventory: number | null;
  tarif: number | null;
  tarif_price: string | number | null;
  tarif_duration: string | number | null;
  discount: number | null;
  start_at: string | null;
  end_at: string | null;
  type: number;
  warehouse: number | null;
  counterparty: number | null;
}

export interface LineSavePlan {
  /** `key` is the form's key: the service answers a repeated create of a key with the saved line. */
  create: { key: string; line: LinePayload & { key: string } }[];
  update: LinePayload[];
  delete: number[];
}

export function linePayload(orderId: number, line: OrderItem): LinePayload {
  return {
    request: orderId,
    set: line.set ?? null,
    set_group: line.set_group ?? null,
    inventory_group: line.inventory_group ?? line.inventory?.group ?? null,
    inventory: line.inventory?.id ?? null,
    tarif: line.tarif ?? null,
    tarif_price: line.tarif_price ?? null,
    tarif_duration: line.tarif_duration ?? null,
    discount: line.discount ?? null,
    start_at: line.start_at ?? null,
    end_at: line.end_at ?? null,
    type: line.type ?? 0,
    warehouse: line.warehouse ?? null,
    counterparty: line.counterparty ?? null,
  };
}

/** Whether a line differs from its loaded state in anything the update sends. */
export function lineChanged(loaded: OrderItem, current: OrderItem): boolean {
  return (
    (loaded.set ?? null) !== (current.set ?? null) ||
    (loaded.set_group ?? null) !== (current.set_group ?? null) ||
    (loaded.inventory?.id ?? null) !== (current.inventory?.id ?? null) ||
    (loaded.tarif ?? null) !== (current.tarif ?? null) ||
    !sameMoney(loaded.tarif_price, current.tarif_price) ||
    String(loaded.tarif_duration ?? '') !== String(current.tarif_duration ?? '') ||
    (loaded.discount ?? null) !== (current.discount ?? null) ||
    !sameInstant(loaded.start_at, current.start_at) ||
    !sameInstant(loaded.end_at, current.end_at)
  );
}

/**
 * What a save must send for the lines: new lines to create, changed saved lines to update and
 * saved lines no longer in the form to delete. A line counts as saved only when its key names a
 * line id AND that line was loaded under the same key, so a new line can never be sent as an
 * update of some other saved line.
 */
export function planLineSave(orderId: number, loaded: Record<string, OrderItem>, current: Record<string, OrderItem>): LineSavePlan {
  const plan: LineSavePlan = { create: [], update: [], delete: [] };
  for (const [key, line] of Object.entries(current)) {
    const savedId = savedIdOfKey(key);
    const before = savedId === null ? undefined : loaded[key];
    if (savedId === null || !before || before.id !== savedId) {
      plan.create.push({ key, line: { ...linePayload(orderId, line), key } });
    } else if (lineChanged(before, line)) {
      plan.update.push({ ...linePayload(orderId, line), id: savedId });
    }
  }
  for (const [key, line] of Object.entries(loaded)) {
    if (!(key in current) && line.id != null) plan.delete.push(line.id);
  }
  return plan;
}

export const isEmptyPlan = (plan: LineSavePlan) => !plan.create.length && !plan.update.length && !plan.delete.length;
