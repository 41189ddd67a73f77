import type { OrderItem, OrderItemUnit } from '../types/Order';

/**
 * Lines with their unit as an object. The service may send the unit as its id alone; the
 * unit records then come from the unit list (`units`), or stand as the id until they do.
 */
export function normaliseLines(lines: OrderItem[], units: Map<number, OrderItemUnit>): OrderItem[] {
  return lines.map((line) => {
    const raw = line.inventory as unknown;
    if (raw === null || raw === undefined) return { ...line, inventory: null };
    const id = typeof raw === 'object' ? (raw as OrderItemUnit).id : Number(raw);
    const known = units.get(id);
    const unit = typeof raw === 'object' ? { ...(known ?? {}), ...(raw as OrderItemUnit) } : known ?? { id };
    return { ...line, inventory: unit, inventory_group: line.inventory_group ?? unit.group ?? null };
  });
}

/** Unit ids of lines that carry no unit record yet. */
export function unitIdsWithoutRecord(lines: OrderItem[]): number[] {
  return [...new Set(lines.flatMap((line) => {
    const raw = line.inventory as unknown;
    return typeof raw === 'number' ? [raw] : typeof raw === 'string' && raw !== '' ? [Number(raw)] : [];
  }))];
}
