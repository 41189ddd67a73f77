import { errorBody } from '../../../services/core/api/utils/errorBody';
import type { OrderItem } from '../types/Order';
import type { LinePayload, LineSavePlan } from '../utils/planLineSave';

/** The calls of a save, in the order they run. */
export type SaveStep = 'lines' | 'create' | 'order';

export interface ClashUnit {
  id: number;
  name?: string;
  unique_id?: string;
  image?: string | null;
  request_id?: number | null;
  [key: string]: unknown;
}

/** The service's answer when lines would book units another order holds. */
export interface ClashBody {
  error: string;
  inventories: ClashUnit[];
  type: unknown;
}

export type SaveOutcome =
  | { ok: true; created: OrderItem[] }
  | { ok: false; step: SaveStep; error: unknown; clash?: ClashBody; created: OrderItem[] };

export interface SavePorts {
  bulkDelete(ids: number[]): Promise<void>;
  bulkUpdate(lines: LinePayload[], force: boolean): Promise<void>;
  bulkCreate(lines: LinePayload[], force: boolean): Promise<OrderItem[]>;
  patchOrder(fields: Record<string, unknown>): Promise<unknown>;
  /** Runs once the order is written; its failure does not fail the save. */
  afterOrder?(): Promise<unknown>;
}

export function clashOf(error: unknown): ClashBody | undefined {
  const body = errorBody(error) as Partial<ClashBody>;
  return body && typeof body.error === 'string' && Array.isArray(body.inventories) && 'type' in body ? (body as ClashBody) : undefined;
}

/**
 * The save's fixed order of calls: deletes and updates together, then creates, then the order
 * itself. It stops at the first failed step and says which one; the editor then re-reads the
 * order so a retry sends only what is still missing.
 */
export async function runOrderSave(plan: LineSavePlan, orderFields: Record<string, unknown>, ports: SavePorts, force: boolean): Promise<SaveOutcome> {
  const first = await Promise.allSettled([
    plan.delete.length ? ports.bulkDelete(plan.delete) : undefined,
    plan.update.length ? ports.bulkUpdate(plan.update, force) : undefined,
  ]);
  const failed = first.find((result): result is PromiseRejectedResult => result.status === 'rejected');
  if (failed) return { ok: false, step: 'lines', error: failed.reason, clash: clashOf(failed.reason), created: [] };

  let created: OrderItem[] = [];
  if (plan.create.length) {
    try {
      created = await ports.bulkCreate(plan.create.map((entry) => entry.line), force);
    } catch (error) {
      return { ok: false, step: 'create', error, clash: clashOf(error), created: [] };
    }
  }

  try {
    await ports.patchOrder(orderFields);
  } catch (error) {
    return { ok: false, step: 'order', error, created };
  }
  await ports.afterOrder?.().catch(() => undefined);
  return { ok: true, created };
}
