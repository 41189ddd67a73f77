import type { InventorySet, SetItem, SetPrice } from '../../../catalog/sets';
import { ItemKind, type OrderItem, type OrderItemUnit } from '../../orders/types/Order';
import { setMemberKey } from './mergeProposedSetLines';
import { priceSetInstance } from './setPricing';

/** One unit a set needs: a main item's count gives that many slots. */
export interface ChoiceSlot {
  key: string;
  item: SetItem;
  /** The item's product and its replacements' products. */
  groups: number[];
}

/** Picked units by slot key. */
export type ChoicePicks = Record<string, OrderItemUnit>;

export type AcceptResult = { ok: true; picks: ChoicePicks; slot: ChoiceSlot } | { ok: false };

export function choiceSlots(set: InventorySet): ChoiceSlot[] {
  const items = set.items ?? [];
  return items
    .filter((item) => item.alternative == null)
    .flatMap((item) => {
      const groups = [item, ...items.filter((other) => other.alternative === item.id)].flatMap((member) => (member.group_id != null ? [member.group_id] : []));
      return Array.from({ length: Math.max(1, Number(item.count) || 1) }, (_, index) => ({ key: `${item.id}:${index}`, item, groups }));
    });
}

/** Every product that can fill a member of the set. */
export const setGroups = (set: InventorySet) => [...new Set(choiceSlots(set).flatMap((slot) => slot.groups))];

/**
 * Fits a unit into the set: into the first empty slot its product can fill, else in place of the
 * unit chosen last for that member. A unit of a product outside the set is refused; a unit
 * already picked stays where it is.
 */
export function acceptUnit(set: InventorySet, picks: ChoicePicks, unit: OrderItemUnit): AcceptResult {
  const slots = choiceSlots(set).filter((slot) => unit.group != null && slot.groups.includes(unit.group));
  if (!slots.length) return { ok: false };
  const already = slots.find((slot) => picks[slot.key]?.id === unit.id);
  if (already) return { ok: true, picks, slot: already };
  const slot = slots.find((candidate) => !picks[candidate.key]) ?? slots[slots.length - 1];
  return { ok: true, picks: { ...picks, [slot.key]: unit }, slot };
}

/** The picks an instance's lines already make (editing an added set). */
export function picksOfLines(set: InventorySet, lines: OrderItem[]): ChoicePicks {
  let picks: ChoicePicks = {};
  for (const line of lines) {
    if (!line.inventory) continue;
    const result = acceptUnit(set, picks, { ...line.inventory, group: line.inventory.group ?? line.inventory_group });
    if (result.ok) picks = result.picks;
  }
  return picks;
}

/**
 * The instance's member lines for the picks, priced from the set price: a unit already on one of
 * the instance's lines keeps that line, others become new RENT lines with the order's dates.
 */
export function choiceLines(
  set: InventorySet,
  setGroup: string,
  picks: ChoicePicks,
  price: SetPrice | null,
  current: Record<string, OrderItem>,
  order: { rent_start: string | null; rent_end: string | null },
  taken: (key: string) => boolean,
): Record<string, OrderItem> {
  const lines: Record<string, OrderItem> = {};
  for (const unit of Object.values(picks)) {
    const keptKey = Object.keys(current).find((key) => current[key].inventory?.id === unit.id);
    if (keptKey) {
      lines[keptKey] = current[keptKey];
      continue;
    }
    const key = setMemberKey(setGroup, unit.id, (candidate) => taken(candidate) || candidate in lines);
    lines[key] = {
      id: null, inventory: unit, inventory_group: unit.group ?? null, set: set.id, set_group: setGroup, type: ItemKind.RENT,
      tarif: null, tarif_price: '0', tarif_duration: '1 00:00:00', start_at: order.rent_start, end_at: order.rent_end,
    };
  }
  if (!price) return lines;
  const prices = priceSetInstance(set, price, lines, Object.keys(lines));
  return Object.fromEntries(Object.entries(lines).map(([key, line]) => [key, { ...line, ...prices[key] }]));
}
