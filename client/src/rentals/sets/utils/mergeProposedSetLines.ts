import { ItemKind, type OrderItem, type OrderItemUnit } from '../../orders/types/Order';
import { isNewLineKey, newLineKey } from '../../orders/utils/lineKeys';

/** The form key of a new set member: its set group key, "-", and the unit id when it has one. */
export function setMemberKey(setGroup: string, unitId: number | null | undefined, taken: (key: string) => boolean): string {
  const key = unitId == null ? '' : `${setGroup}-${unitId}`;
  // A numeric group key would read as a saved line id; a member without a unit (or a repeat) needs its own key.
  return key && isNewLineKey(key) && !taken(key) ? key : uniqueKey(unitId, taken);
}

function uniqueKey(unitId: number | null | undefined, taken: (key: string) => boolean): string {
  let key = newLineKey(unitId);
  while (taken(key)) key = newLineKey(unitId);
  return key;
}

/**
 * The service's proposed member lines as new form lines: each under a new key, with its set and
 * set group, the unit as a record (a bare id is looked up in `units`), RENT, and the order's
 * dates where the proposal has none.
 */
export function mergeProposedSetLines(
  existing: Record<string, OrderItem>,
  proposed: OrderItem[],
  setId: number,
  order: { rent_start: string | null; rent_end: string | null },
  units: Map<number, OrderItemUnit> = new Map(),
): Record<string, OrderItem> {
  const added: Record<string, OrderItem> = {};
  const taken = (key: string) => key in existing || key in added;
  for (const line of proposed) {
    const raw = line.inventory as unknown;
    const unit: OrderItemUnit | null =
      raw && typeof raw === 'object' ? (raw as OrderItemUnit) : typeof raw === 'number' ? units.get(raw) ?? { id: raw } : null;
    const setGroup = line.set_group ? String(line.set_group) : '';
    const member: OrderItem = {
      ...line,
      id: null,
      inventory: unit,
      inventory_group: line.inventory_group ?? unit?.group ?? null,
      set: line.set ?? setId,
      set_group: setGroup || null,
      type: ItemKind.RENT,
      start_at: line.start_at ?? order.rent_start,
      end_at: line.end_at ?? order.rent_end,
    };
    added[setGroup ? setMemberKey(setGroup, unit?.id, taken) : uniqueKey(unit?.id, taken)] = member;
  }
  return added;
}
