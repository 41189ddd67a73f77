import { ItemKind, OrderStatus, type OrderItem, type Unavailability } from '../../orders/types/Order';
import { instanceMark, isSetMember } from '../../sets/utils/setInstances';

/** An inventory custom field the tenant filters units by. */
export interface FilterField {
  name: string;
  label: string;
  type: string;
}

/** One product on the order: its live rented lines and what its entry shows about them. */
export interface GroupEntry {
  groupId: number;
  /** Line keys in the order they were added; the last is the one minus removes. */
  keys: string[];
  mark: 'not_issued' | 'in_rent' | null;
  clash: boolean;
  /** Distinct values of the units' filter fields, by field. */
  filterValues: { name: string; label: string; values: string }[];
}

/** Field types whose values read well joined in a line. */
const LISTED_TYPES = new Set(['date', 'datetime', 'string', 'decimal', 'integer']);

const groupOf = (line: OrderItem): number | null => line.inventory_group ?? line.inventory?.group ?? null;

/** A line the groups block shows: rented, not replaced, not a set member. */
const isLiveRent = (line: OrderItem) => (line.type ?? ItemKind.RENT) === ItemKind.RENT && line.exchange == null && !isSetMember(line);

/** Product id → keys of its live rented lines, products in the order their first line appears. */
export function inventoryGroupMap(lines: Record<string, OrderItem>): Map<number, string[]> {
  const map = new Map<number, string[]>();
  for (const [key, line] of Object.entries(lines)) {
    const group = groupOf(line);
    if (group === null || !isLiveRent(line)) continue;
    const keys = map.get(group);
    if (keys) keys.push(key);
    else map.set(group, [key]);
  }
  return map;
}

/** Product id → the tariff of its first live line (null for a hand-typed price). */
export function groupTariffMap(lines: Record<string, OrderItem>): Record<number, number | null> {
  const out: Record<number, number | null> = {};
  for (const [group, keys] of inventoryGroupMap(lines)) out[group] = lines[keys[0]].tarif ?? null;
  return out;
}

/** Whether a unit of the line is booked by another order in its period. */
export const lineClashes = (line: OrderItem, clashes: Map<number, Unavailability[]>) => !!line.inventory && !!clashes.get(line.inventory.id)?.length;

function filterValuesOf(lines: OrderItem[], fields: FilterField[]): GroupEntry['filterValues'] {
  const out: GroupEntry['filterValues'] = [];
  for (const field of fields) {
    if (!LISTED_TYPES.has(field.type)) continue;
    const values = new Set<string>();
    for (const line of lines) {
      const value = (line.inventory?.extra as Record<string, unknown> | undefined)?.[field.name];
      if (value !== null && value !== undefined && String(value).trim() !== '') values.add(String(value));
    }
    if (values.size) out.push({ name: field.name, label: field.label, values: [...values].join(', ') });
  }
  return out;
}

/**
 * The groups block: one entry per product with rented lines, then the keys of rented lines
 * whose unit belongs to no product (each shown with its own editor).
 */
export function groupEntries(
  lines: Record<string, OrderItem>,
  status: OrderStatus,
  clashes: Map<number, Unavailability[]>,
  filterFields: FilterField[],
): { entries: GroupEntry[]; looseKeys: string[] } {
  const entries = [...inventoryGroupMap(lines)].map(([groupId, keys]) => {
    const own = keys.map((key) => lines[key]);
    return {
      groupId,
      keys,
      mark: instanceMark(own, status === OrderStatus.REQUEST),
      clash: own.some((line) => lineClashes(line, clashes)),
      filterValues: filterValuesOf(own, filterFields),
    };
  });
  const looseKeys = Object.entries(lines).filter(([, line]) => groupOf(line) === null && isLiveRent(line)).map(([key]) => key);
  return { entries, looseKeys };
}
