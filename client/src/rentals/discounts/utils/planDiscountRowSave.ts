import { DiscountRowType, type DiscountRowDraft } from '../types/DiscountRowDraft';

/** The fields a row is written with. */
const FIELDS = [
  'type', 'discount', 'discount_amount', 'scheduled', 'scheduled_amount', 'start_at', 'end_at',
  'request_inventory', 'request_service', 'destination',
] as const;
type RowField = (typeof FIELDS)[number];
export type DiscountRowBody = Partial<Pick<DiscountRowDraft, RowField>> & { request?: number };

export interface DiscountRowSavePlan {
  create: { key: string; body: DiscountRowBody }[];
  patch: { id: number; body: DiscountRowBody }[];
  delete: number[];
}

const MONEY: ReadonlySet<RowField> = new Set(['discount_amount', 'scheduled_amount']);
const DESTINATIONS: Record<string, number> = { request: 0, inventory: 1, service: 2 };

/** Values as the service stores them, so "10.00" and 10, or "inventory" and 1, compare equal. */
function stored(field: RowField, value: unknown): unknown {
  if (MONEY.has(field)) {
    const number = Number(typeof value === 'string' ? value.replace(',', '.') : value ?? 0);
    return Number.isFinite(number) ? number : 0;
  }
  if (field === 'destination') return typeof value === 'string' && value in DESTINATIONS ? DESTINATIONS[value] : Number(value ?? 0);
  return value ?? null;
}

function body(row: DiscountRowDraft): DiscountRowBody {
  const fields = Object.fromEntries(FIELDS.map((field) => [field, row[field]])) as DiscountRowBody;
  if (row.type === DiscountRowType.MANUAL) fields.discount = null;
  return fields;
}

/**
 * What saving the rows editor sends: new rows are posted whole; saved rows still present are
 * patched with the fields the form changed (an unchanged row is not sent, so a rule row's
 * stored amount is not written back by a user who may not type amounts); rows gone from the
 * form are deleted.
 */
export function planDiscountRowSave(orderId: number, saved: readonly DiscountRowDraft[], form: readonly DiscountRowDraft[]): DiscountRowSavePlan {
  const before = new Map(saved.filter((row) => row.id !== null).map((row) => [row.id!, row]));
  const plan: DiscountRowSavePlan = { create: [], patch: [], delete: [] };
  const kept = new Set<number>();
  for (const row of form) {
    const old = row.id === null ? undefined : before.get(row.id);
    if (!old) {
      plan.create.push({ key: row.key, body: { ...body(row), request: orderId } });
      continue;
    }
    kept.add(old.id!);
    const next = body(row);
    const changes = Object.fromEntries(FIELDS.filter((field) => stored(field, next[field]) !== stored(field, old[field])).map((field) => [field, next[field]]));
    if (Object.keys(changes).length) plan.patch.push({ id: old.id!, body: changes });
  }
  plan.delete = [...before.keys()].filter((id) => !kept.has(id));
  return plan;
}
