import { OrderStatus, type OrderItem, type Unavailability } from '../types/Order';

export const CLASH_CHECK_LIMIT = 200;
const CLOSED = [OrderStatus.COMPLETED, OrderStatus.DEBTOR, OrderStatus.CANCELED];

/** The units a clash check asks about, or null when the check does not run. */
export function unitsToCheck(lines: Record<string, OrderItem>, status: OrderStatus, start: string | null, end: string | null): number[] | null {
  if (!start || !end || CLOSED.includes(status)) return null;
  const ids = [...new Set(Object.values(lines).filter((line) => !line.exchange && line.inventory).map((line) => line.inventory!.id))];
  return ids.length === 0 || ids.length > CLASH_CHECK_LIMIT ? null : ids;
}

/** Bookings by other orders, per unit (the order's own bookings never count). */
export function clashesByUnit(rows: Unavailability[], orderId: number): Map<number, Unavailability[]> {
  const byUnit = new Map<number, Unavailability[]>();
  for (const row of rows) {
    if (row.request_id === orderId) continue;
    byUnit.set(row.inventory, [...(byUnit.get(row.inventory) ?? []), row]);
  }
  return byUnit;
}
