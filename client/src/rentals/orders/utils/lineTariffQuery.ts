import { isSetMember } from '../../sets/utils/setInstances';
import { ItemKind, type OrderItem } from '../types/Order';

export type TariffQuery = Record<string, string | number | boolean>;

/**
 * The tariffs a line may take: a set member's unit's tariffs for use in a set, a shop good's
 * prices without a time period, otherwise its product's tariffs. Null when the line names none.
 */
export function lineTariffQuery(line: Pick<OrderItem, 'inventory' | 'inventory_group' | 'type' | 'set' | 'set_group'>): TariffQuery | null {
  const group = line.inventory_group ?? line.inventory?.group ?? null;
  if (isSetMember(line) && line.inventory) return { for_inventory: line.inventory.id, scope: 'set' };
  if (group === null) return null;
  return (line.type ?? ItemKind.RENT) === ItemKind.SELL ? { inventory_group: group, time_period__isnull: true } : { inventory_group: group };
}
