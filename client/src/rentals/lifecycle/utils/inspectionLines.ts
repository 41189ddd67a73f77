import { ItemKind, type OrderItem } from '../../orders/types/Order';
import type { InspectionEntry } from '../types/Lifecycle';

/** With this many lines the inspection shows no list: one state goes to every unit. */
export const INSPECTION_LIST_LIMIT = 500;

/** What the user enters for one unit. */
export interface InspectionDraft {
  line: OrderItem;
  state: number | string | null;
  comment: string;
  /** The new mileage, as typed (asked only when the maintenance module is connected). */
  mileage: string;
  photos: File[];
}

/** The inspected lines: rented units not returned yet. */
export const inspectionLines = (lines: OrderItem[]): OrderItem[] =>
  lines.filter((line) => line.type === ItemKind.RENT && !line.fact_end_at && line.id != null && !!line.inventory);

export const newDrafts = (lines: OrderItem[]): InspectionDraft[] =>
  inspectionLines(lines).map((line) => ({ line, state: null, comment: '', mileage: '', photos: [] }));

const blank = (value: unknown) => value === null || value === undefined || String(value).trim() === '';

/** Whether every unit has its state (and its mileage where asked). */
export function inspectionComplete(drafts: InspectionDraft[], withMileage: boolean): boolean {
  return drafts.length > 0 && drafts.every((draft) => !blank(draft.state) && (!withMileage || (!blank(draft.mileage) && Number.isFinite(Number(draft.mileage)))));
}

/** The unit's last recorded mileage, if it has one. */
export const lastMileage = (line: OrderItem): unknown => (line.inventory?.extra as Record<string, unknown> | undefined)?.total_distance;

/** One unit's line of the inspection record; the comment falls back to the state's name. */
export function inspectionEntry(draft: InspectionDraft, stateName: string, images: number[], withMileage: boolean): InspectionEntry {
  const extra = { ...((draft.line.inventory?.extra as Record<string, unknown> | null | undefined) ?? {}) };
  const mileage = withMileage ? draft.mileage : extra.total_distance;
  return {
    request_inventory: draft.line.id!,
    inventory: draft.line.inventory!.id,
    state: draft.state!,
    body: draft.comment.trim() || stateName,
    extra: { ...extra, total_distance: blank(mileage) ? 0 : Number(mileage) || 0 },
    images,
  };
}
