import { ItemKind, type OrderItem, type OrderItemUnit } from '../../orders/types/Order';
import { newLineKey } from '../../orders/utils/lineKeys';

/**
 * The service's proposed lines for a quantity of a product as new form lines, each under a new
 * key. Without unit occupation the proposed units are dropped and the lines stay quantity
 * lines; the order's dates fill a proposal that has none.
 */
export function mergeProposedGroupLines(
  existing: Record<string, OrderItem>,
  proposed: OrderItem[],
  groupId: number,
  order: { rent_start: string | null; rent_end: string | null },
  keepUnits: boolean,
): Record<string, OrderItem> {
  const added: Record<string, OrderItem> = {};
  for (const line of proposed) {
    const raw = line.inventory as unknown;
    const unit: OrderItemUnit | null = !keepUnits || raw == null ? null : typeof raw === 'object' ? (raw as OrderItemUnit) : { id: Number(raw) };
    let key = newLineKey(unit?.id);
    while (key in existing || key in added) key = newLineKey(unit?.id);
    added[key] = {
      ...line,
      id: null,
      inventory: unit,
      inventory_group: line.inventory_group ?? unit?.group ?? groupId,
      set: null,
      set_group: null,
      type: ItemKind.RENT,
      start_at: line.start_at ?? order.rent_start,
      end_at: line.end_at ?? order.rent_end,
    };
  }
  return added;
}
