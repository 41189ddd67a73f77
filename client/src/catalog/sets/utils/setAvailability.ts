import type { SetItem } from '../types/InventorySet';

export type SetCountField = 'inventories_free' | 'inventories_count';

const whole = (value: unknown) => {
  const n = Number(value);
  return Number.isFinite(n) && n > 0 ? n : 0;
};

/** Sets a product's units make up: whole multiples of the item count. */
const setsOf = (item: SetItem, field: SetCountField) => Math.floor(whole(item[field]) / Math.max(1, whole(item.count) || 1));

/**
 * How many sets the units make up: the scarcest required main item decides, each counting its
 * replacements' sets on top of its own. Optional items do not limit a set; a set without a
 * required item has no finite figure (Infinity).
 */
export function setAvailability(items: SetItem[] | null | undefined, field: SetCountField): number {
  const list = items ?? [];
  let figure = Infinity;
  for (const main of list) {
    if (main.alternative != null || !main.required) continue;
    const replacements = list.filter((item) => item.alternative === main.id).reduce((sum, item) => sum + setsOf(item, field), 0);
    figure = Math.min(figure, setsOf(main, field) + replacements);
  }
  return figure;
}

/** The figure exports write: 0 where there is no finite one. */
export const exportedAvailability = (items: SetItem[] | null | undefined, field: SetCountField) => {
  const figure = setAvailability(items, field);
  return Number.isFinite(figure) ? figure : 0;
};

/** Sets whose components are out in rent: the scarcest item over all items (0 without items). */
export function setsInRent(items: SetItem[] | null | undefined): number {
  const list = items ?? [];
  if (!list.length) return 0;
  return Math.min(...list.map((item) => Math.floor(Math.max(0, whole(item.inventories_count) - whole(item.inventories_free)) / Math.max(1, whole(item.count) || 1))));
}

export interface AvailabilityBadge {
  kind: 'none' | 'figure';
  free: number;
  total: number;
  /** Both figures above 0. */
  available: boolean;
}

/** What the list shows in the availability column. */
export function availabilityBadge(items: SetItem[] | null | undefined): AvailabilityBadge {
  if (!items?.length) return { kind: 'none', free: 0, total: 0, available: false };
  const free = setAvailability(items, 'inventories_free');
  const total = setAvailability(items, 'inventories_count');
  return { kind: 'figure', free, total, available: free > 0 && total > 0 };
}

/** Σ (cell price × item count) over the main items with a product. */
export function setPriceTotal(items: SetItem[], cells: { inventory_set: number; price: unknown }[]): number {
  let cents = 0;
  for (const item of items) {
    if (item.alternative != null || item.group_id == null) continue;
    const cell = cells.find((candidate) => candidate.inventory_set === item.id);
    const price = Number(cell?.price);
    if (Number.isFinite(price)) cents += Math.round(price * 100) * Math.max(1, whole(item.count) || 1);
  }
  return cents / 100;
}
