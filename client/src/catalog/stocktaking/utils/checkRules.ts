import type { InventoryState } from '../../types/InventoryState';
import type { CheckBody, InventorizationCheck, OrderCheckLine } from '../services/inventorizationTypes';

/** The note as written, or the condition's name when it is left empty. */
export function noteOrStateName(note: string | null | undefined, state: number, states: InventoryState[]): string {
  const text = (note ?? '').trim();
  if (text) return text;
  return states.find((item) => item.id === state)?.name ?? '';
}

/** A mileage as a number of km; anything empty or not a number counts as 0. */
export function mileageNumber(value: unknown): number {
  if (value === null || value === undefined || value === '') return 0;
  const number = typeof value === 'number' ? value : Number(String(value).replace(',', '.'));
  return Number.isFinite(number) ? number : 0;
}

export interface CheckInput {
  unit: number;
  employee: number;
  state: number;
  note?: string;
  /** Present only with the maintenance module. */
  mileage?: number | string | null;
  request?: number | null;
}

export function checkBody(input: CheckInput, states: InventoryState[]): CheckBody {
  const body: CheckBody = {
    inventory: input.unit,
    state: input.state,
    body: noteOrStateName(input.note, input.state, states),
    created_by: input.employee,
  };
  if (input.request) body.request = input.request;
  if (input.mileage !== undefined && input.mileage !== null && input.mileage !== '') body.extra = { total_distance: mileageNumber(input.mileage) };
  return body;
}

export interface OrderCheckInput {
  line: number;
  unit: { id: number; extra?: Record<string, unknown> | null };
  state: number;
  note?: string;
  images?: number[];
}

/** One line of an order check: the unit's extra values go along with the mileage as a number. */
export function orderCheckLine(input: OrderCheckInput, states: InventoryState[]): OrderCheckLine {
  const extra = { ...(input.unit.extra ?? {}) };
  return {
    request_inventory: input.line,
    inventory: input.unit.id,
    state: input.state,
    body: noteOrStateName(input.note, input.state, states),
    extra: { ...extra, total_distance: mileageNumber(extra.total_distance) },
    images: input.images ?? [],
  };
}

/** The mileage a history row shows: this check's reading, else the last one, else the unit's. */
export function checkDistance(check: Pick<InventorizationCheck, 'id' | 'distances' | 'inventory'>): number {
  const readings = check.distances ?? [];
  const own = readings.find((reading) => reading.inventorization === check.id);
  if (own) return mileageNumber(own.distance);
  if (readings.length) return mileageNumber(readings[readings.length - 1].distance);
  return mileageNumber(check.inventory?.extra?.total_distance);
}

/** Extra values with the washing mark changed and every other value kept. */
export function washedExtra(extra: Record<string, unknown> | null | undefined, washed: number): Record<string, unknown> {
  return { ...(extra ?? {}), washed };
}
