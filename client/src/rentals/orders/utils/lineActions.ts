import { ItemKind, OrderStatus, type OrderItem } from '../types/Order';
import { savedIdOfKey } from './lineKeys';

const GOODS_OUT = [OrderStatus.INRENT, OrderStatus.EXCEED, OrderStatus.COMPLETED, OrderStatus.DEBTOR];

/**
 * Whether a line's menu actions are open: rented lines unless the order is read-only; other
 * lines only before the goods go out, or once the line itself was issued or returned.
 */
export function lineActionsEnabled(line: OrderItem, status: OrderStatus, orderDisabled: boolean): boolean {
  if (orderDisabled) return false;
  if ((line.type ?? ItemKind.RENT) === ItemKind.RENT) return true;
  return !GOODS_OUT.includes(status) || !!line.fact_start_at || !!line.fact_end_at;
}

/** Another unit of the same group can take a live line's place. */
export const canReplaceUnit = (line: OrderItem): boolean => line.exchange == null && !!line.inventory && (line.inventory_group ?? line.inventory.group) != null;

/** Only a saved, live line can be split for a new tariff. */
export const canReplaceTariff = (key: string, line: OrderItem): boolean => line.exchange == null && line.id != null && savedIdOfKey(key) === line.id;
