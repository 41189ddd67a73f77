import type { InventorySet, SetItem, SetPrice } from '../../../catalog/sets';
import { repriceSet } from '../../pricing/engine/repriceSet';
import type { OrderItem } from '../../orders/types/Order';

const periodOf = (price: SetPrice) => price.period_id ?? price.period ?? null;

/** The set's price for a time period, or null when the set has none for it. */
export function setPriceForPeriod(set: InventorySet, periodId: number | null | undefined): SetPrice | null {
  if (periodId == null) return null;
  return (set.prices ?? []).find((price) => periodOf(price) === periodId) ?? null;
}

/** The price a new set takes: the one of the order's default period, else the first. */
export const defaultSetPrice = (set: InventorySet, periodId: number | null | undefined): SetPrice | null =>
  setPriceForPeriod(set, periodId) ?? set.prices?.[0] ?? null;

/** The set item a line fills: the one of the line's product. */
export function memberOfLine(set: InventorySet, line: Pick<OrderItem, 'inventory_group' | 'inventory'>): SetItem | null {
  const group = line.inventory_group ?? line.inventory?.group ?? null;
  if (group == null) return null;
  return (set.items ?? []).find((item) => item.group_id === group) ?? null;
}

/** The cell (tariff) of a set price a member is priced by; a replacement takes its main item's. */
function cellOf(set: InventorySet, price: SetPrice, member: SetItem | null) {
  if (!member) return null;
  const mainId = member.alternative ?? member.id;
  return price.cells?.find((cell) => cell.inventory_set === mainId) ?? null;
}

/** The set price an added set instance is priced by: the one its lines' tariffs belong to. */
export function chosenSetPrice(set: InventorySet, lines: OrderItem[], defaultPeriod: number | null | undefined): SetPrice | null {
  const tariffs = new Set(lines.map((line) => line.tarif).filter((tarif) => tarif != null));
  return (set.prices ?? []).find((price) => price.cells?.some((cell) => tariffs.has(cell.id))) ?? defaultSetPrice(set, defaultPeriod);
}

/**
 * Prices every line of one set instance from a set price: each line gets its member's tariff and
 * price (scaled for a fixed-total set) and the period's duration.
 */
export function priceSetInstance(
  set: InventorySet,
  price: SetPrice,
  lines: Record<string, OrderItem>,
  keys: string[],
): Record<string, Pick<OrderItem, 'tarif' | 'tarif_price' | 'tarif_duration'>> {
  const members = (set.items ?? []).map((item) => ({
    id: item.id,
    alternative_of: item.alternative,
    price: price.cells?.find((cell) => cell.inventory_set === item.id)?.price ?? 0,
  }));
  const present = keys.filter((key) => lines[key]);
  const repriced = repriceSet({
    set_price: price.price,
    static: !!set.static,
    period_time: price.time ?? 0,
    members,
    lines: present.map((key) => ({ key, member: memberOfLine(set, lines[key])?.id ?? null })),
  });
  const result: Record<string, Pick<OrderItem, 'tarif' | 'tarif_price' | 'tarif_duration'>> = {};
  for (const key of present) {
    result[key] = { tarif: cellOf(set, price, memberOfLine(set, lines[key]))?.id ?? null, ...repriced[key] };
  }
  return result;
}
