import { errorBody } from '../../../services/core/api/utils/errorBody';
import type { OrderItem } from '../types/Order';
import type { LinePayload, LineSavePlan } from '../utils/planLineSave';
import type { ServicePayload, ServiceSavePlan } from '../utils/planServiceSave';

/** The calls of a save, in the order they run. */
export type SaveStep = 'lines' | 'create' | 'services' | 'order';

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
  | { ok: false; step: SaveStep; error: unknown; clash?: ClashBody; created: OrderItem[]; failedServices?: string[] };

export interface SavePorts {
  bulkDelete(ids: number[]): Promise<void>;
  bulkUpdate(lines: LinePayload[], force: boolean): Promise<void>;
  bulkCreate(lines: LinePayload[], force: boolean): Promise<OrderItem[]>;
  patchService(id: number, body: ServicePayload): Promise<unknown>;
  postService(body: ServicePayload): Promise<unknown>;
  patchOrder(fields: Record<string, unknown>): Promise<unknown>;
  /** Runs once the order is written; its failure does not fail the save. */
  afterOrder?(): Promise<unknown>;
}

export function clashOf(error: unknown): ClashBody | undefined {
  const body = errorBody(error) as Partial<ClashBody>;
  return body && typeof body.error === 'string' && Array.isArray(body.inventories) && 'type' in body ? (body as ClashBody) : undefined;
}

const NO_SERVICES: ServiceSavePlan = { patch: [], create: [] };

/**
 * The save's fixed order of calls: line deletes and updates and service changes together,
 * then line creates, then new services together, then the order itself. It stops at the first
 * failed step and says which one (with the new services that were not posted); the editor then
 * re-reads the order so a retry sends only what is still missing.
 */
export async function runOrderSave(
  plan: LineSavePlan,
  orderFields: Record<string, unknown>,
  ports: SavePorts,
  force: boolean,
  services: ServiceSavePlan = NO_SERVICES,
): Promise<SaveOutcome> {
  const [first, patched] = await Promise.all([
    Promise.allSettled([
      plan.delete.length ? ports.bulkDelete(plan.delete) : undefined,
      plan.update.length ? ports.bulkUpdate(plan.update, force) : undefined,
    ]),
    Promise.allSettled(services.patch.map((entry) => ports.patchService(entry.id, entry.body))),
  ]);
  const failed = first.find((result): result is PromiseRejectedResult => result.status === 'rejected');
  if (failed) return { ok: false, step: 'lines', error: failed.reason, clash: clashOf(failed.reason), created: [] };
  const failedPatch = patched.find((result): result is PromiseRejectedResult => result.status === 'rejected');
  if (failedPatch) return { ok: false, step: 'services', error: failedPatch.reason, created: [], failedServices: [] };

  let created: OrderItem[] = [];
  if (plan.create.length) {
    try {
      created = await ports.bulkCreate(plan.create.map((entry) => entry.line), force);
    } catch (error) {
      return { ok: false, step: 'create', error, clash: clashOf(error), created: [] };
    }
  }

  const posted = await Promise.allSettled(services.create.map((entry) => ports.postService(entry.body)));
  const notPosted = services.create.filter((_, index) => posted[index].status === 'rejected').map((entry) => entry.key);
  if (notPosted.length) {
    const error = (posted.find((result) => result.status === 'rejected') as PromiseRejectedResult).reason;
    return { ok: false, step: 'services', error, created, failedServices: notPosted };
  }

  try {
    await ports.patchOrder(orderFields);
  } catch (error) {
    return { ok: false, step: 'order', error, created };
  }
  await ports.afterOrder?.().catch(() => undefined);
  return { ok: true, created };
}
