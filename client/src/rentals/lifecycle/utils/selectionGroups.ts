import type { OrderItem } from '../../orders/types/Order';

export interface SelectionGroup {
  key: string;
  kind: 'group' | 'set' | 'single';
  /** The inventory group or set instance the lines share; null for single lines. */
  id: number | string | null;
  lines: OrderItem[];
}

/**
 * The selection dialog's sections: lines of a set instance together, then the other lines of
 * each inventory group, then lines of neither. Within a section lines keep their order.
 */
export function selectionGroups(lines: OrderItem[]): SelectionGroup[] {
  const groups = new Map<string, SelectionGroup>();
  const sets = new Map<string, SelectionGroup>();
  const singles: OrderItem[] = [];
  for (const line of lines) {
    if (line.set_group) add(sets, `set-${line.set_group}`, 'set', line.set_group, line);
    else if (line.inventory_group != null) add(groups, `group-${line.inventory_group}`, 'group', line.inventory_group, line);
    else singles.push(line);
  }
  const single: SelectionGroup[] = singles.length ? [{ key: 'single', kind: 'single', id: null, lines: singles }] : [];
  return [...groups.values(), ...sets.values(), ...single];
}

function add(into: Map<string, SelectionGroup>, key: string, kind: SelectionGroup['kind'], id: number | string, line: OrderItem) {
  const entry = into.get(key) ?? { key, kind, id, lines: [] };
  entry.lines.push(line);
  into.set(key, entry);
}

/** The line whose unit carries a scanned code, among the given lines. */
export function lineOfBarcode(lines: OrderItem[], code: string): OrderItem | undefined {
  const wanted = code.trim();
  return wanted ? lines.find((line) => !!line.inventory?.unique_id && String(line.inventory.unique_id) === wanted) : undefined;
}
