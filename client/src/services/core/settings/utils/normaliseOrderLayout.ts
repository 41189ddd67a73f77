import type { OrderLayoutLeft, TenantSettings } from '../types/settingsTypes';

export const DEFAULT_ORDER_LAYOUT_LEFT: OrderLayoutLeft = {
  width: null,
  ordering: ['info', 'products'],
  ordering_flex_style: ['column', 'column'],
  ordering_info: ['client', 'agent', 'datetime'],
  ordering_products: ['inventories', 'unique_inventories', 'sets', 'services', 'sales'],
};

export const ORDER_RIGHT_BLOCKS = ['docs', 'comments', 'deposit', 'penalty', 'agent', 'media', 'deliveries', 'spending', 'payment_calendar', 'notes', 'inventorization'];

/** The stored order, known values only, then the known values it lacks in default order. */
function keepKnown(stored: unknown, known: string[]): string[] {
  const list = Array.isArray(stored) ? stored.filter((value): value is string => known.includes(value)) : [];
  const unique = [...new Set(list)];
  return [...unique, ...known.filter((value) => !unique.includes(value))];
}

/** A layout style per block: the stored styles over the defaults, position by position. */
function flexStyles(stored: unknown): string[] {
  const defaults = DEFAULT_ORDER_LAYOUT_LEFT.ordering_flex_style;
  const list = Array.isArray(stored) ? stored.filter((value): value is string => typeof value === 'string') : [];
  return defaults.map((style, i) => list[i] ?? style);
}

/** So a stored order card layout never loses a block and never shows an unknown one. */
export function normaliseSettings(raw: Record<string, unknown>): TenantSettings {
  const left = (raw.order_layout_left && typeof raw.order_layout_left === 'object' ? raw.order_layout_left : {}) as Partial<OrderLayoutLeft>;
  return {
    ...raw,
    order_layout_left: {
      ...DEFAULT_ORDER_LAYOUT_LEFT,
      ...left,
      ordering: keepKnown(left.ordering, DEFAULT_ORDER_LAYOUT_LEFT.ordering),
      ordering_flex_style: flexStyles(left.ordering_flex_style),
      ordering_info: keepKnown(left.ordering_info, DEFAULT_ORDER_LAYOUT_LEFT.ordering_info),
      ordering_products: keepKnown(left.ordering_products, DEFAULT_ORDER_LAYOUT_LEFT.ordering_products),
    },
    order_layout_right_v2: keepKnown(raw.order_layout_right_v2, ORDER_RIGHT_BLOCKS),
  } as TenantSettings;
}
