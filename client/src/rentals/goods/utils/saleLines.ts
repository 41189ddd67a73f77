import type { InventoryGroup } from '../../../catalog';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import type { OrderFields } from '../../orders/types/OrderForm';
import { newLineKey } from '../../orders/utils/lineKeys';

/** What a shop good's line needs to know of its product. */
export type SaleProduct = Pick<InventoryGroup, 'id' | 'name' | 'tarifs' | 'inventories_free'>;

/**
 * `count` new SELL lines of a product, keyed for the form: each at the product's first tariff
 * (its price, or 0 without one), no duration, the order's dates, no warehouse or counterparty,
 * and the product's free units as the stock available when known.
 */
export function saleLines(
  product: SaleProduct,
  count: number,
  fields: Pick<OrderFields, 'rent_start' | 'rent_end'>,
  newKey: () => string = () => newLineKey(),
): Record<string, OrderItem> {
  const tariff = product.tarifs?.[0];
  const free = product.inventories_free;
  const lines: Record<string, OrderItem> = {};
  for (let i = 0; i < Math.max(0, Math.floor(count)); i++) {
    lines[newKey()] = {
      id: null,
      inventory: null,
      inventory_group: product.id,
      group_name: product.name,
      type: ItemKind.SELL,
      tarif: tariff?.id ?? null,
      tarif_price: tariff?.price != null && tariff.price !== '' ? String(tariff.price) : '0',
      tarif_duration: '',
      start_at: fields.rent_start,
      end_at: fields.rent_end,
      warehouse: null,
      counterparty: null,
      available_amount: typeof free === 'number' && Number.isFinite(free) ? free : null,
    };
  }
  return lines;
}

/** The order's shop goods (SELL lines that have not been replaced), by line key. */
export function goodsLines(lines: Record<string, OrderItem>): [string, OrderItem][] {
  return Object.entries(lines).filter(([, line]) => line.type === ItemKind.SELL && !line.exchange);
}

/** Shop goods are offered when the tenant's product types include "sale" (the one place that decides it). */
export function saleOffered(settings: { rent_product_types?: unknown } | null | undefined): boolean {
  const types = settings?.rent_product_types;
  return Array.isArray(types) && types.includes('sale');
}
