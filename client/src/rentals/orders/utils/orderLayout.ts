import { DEFAULT_ORDER_LAYOUT_LEFT } from '../../../services/core/settings/utils/normaliseOrderLayout';
import { setInstances } from '../../sets/utils/setInstances';
import { ItemKind, type OrderItem } from '../types/Order';

/** Product blocks of the order's items card, named as the layout setting names them. */
export type ProductBlock = 'inventories' | 'unique_inventories' | 'sets' | 'services' | 'sales';

/** Sub-routes of the items card ('' = the order's own route, every block). */
export type ItemsTab = '' | 'groups' | 'inventories' | 'sets' | 'services' | 'sales';

export interface ItemsTabInfo {
  path: ItemsTab;
  label: string;
  count: number | null;
}

/** The settings the items card reads; absent values are the tenant's defaults. */
export interface ItemsSettings {
  order_group?: unknown;
  order_inventory?: unknown;
  order_service?: unknown;
  feature_set?: unknown;
  feature_service?: unknown;
  order_layout_left?: { ordering_products?: string[] } | null;
}

export interface ItemCounts {
  rentGroups: number;
  saleGroups: number;
  sets: number;
  services: number;
}

/** Which sub-route shows which block, in tab order. */
const TAB_BLOCKS: [Exclude<ItemsTab, ''>, ProductBlock, string][] = [
  ['groups', 'inventories', 'orders.pages.inventories'],
  ['inventories', 'unique_inventories', 'main.inventory.plural'],
  ['sets', 'sets', 'common.label.sets'],
  ['services', 'services', 'common.table.headers.services'],
  ['sales', 'sales', 'orders.sections.sales'],
];

export const ITEMS_TAB_PATHS = TAB_BLOCKS.map(([path]) => path);

/**
 * Whether each block is switched on. Groups and units count as on unless switched off, as the
 * blocks themselves have always read them; the rest need their setting.
 */
export function enabledBlocks(settings: ItemsSettings | null | undefined, shopConnected: boolean): Record<ProductBlock, boolean> {
  return {
    inventories: settings?.order_group !== false,
    unique_inventories: settings?.order_inventory !== false,
    sets: settings?.feature_set === true,
    services: !!settings?.feature_service,
    sales: shopConnected,
  };
}

/** The counts on the tabs: distinct products per line kind, added sets, service lines. */
export function itemCounts(lines: Record<string, OrderItem>, serviceLines: number): ItemCounts {
  const groups = (type: ItemKind) => new Set(
    Object.values(lines)
      .filter((line) => line.type === type && !line.exchange && line.inventory_group != null && !(line.set != null && line.set_group))
      .map((line) => line.inventory_group),
  ).size;
  return { rentGroups: groups(ItemKind.RENT), saleGroups: groups(ItemKind.SELL), sets: setInstances(lines).length, services: serviceLines };
}

/** The items card's tabs, or none when at most two blocks are on (the card then shows them all). */
export function itemsTabs(enabled: Record<ProductBlock, boolean>, counts: ItemCounts): ItemsTabInfo[] {
  const shown = TAB_BLOCKS.filter(([, block]) => enabled[block]);
  if (shown.length <= 2) return [];
  const count: Record<Exclude<ItemsTab, ''>, number | null> = {
    groups: counts.rentGroups,
    inventories: null,
    sets: counts.sets,
    services: counts.services,
    sales: counts.saleGroups,
  };
  return [
    { path: '', label: 'common.all', count: counts.rentGroups + counts.saleGroups + counts.sets + counts.services },
    ...shown.map(([path, , label]) => ({ path, label, count: count[path] })),
  ];
}

/**
 * The blocks a tab shows, in order. The "all" tab follows the tenant's block order; a block that
 * is off still shows when the order already holds such lines, so nothing on the order is hidden.
 */
export function blocksForTab(tab: ItemsTab, settings: ItemsSettings | null | undefined, shown: Record<ProductBlock, boolean>): ProductBlock[] {
  const single = TAB_BLOCKS.find(([path]) => path === tab);
  if (single) return [single[1]];
  const stored = settings?.order_layout_left?.ordering_products;
  const known = DEFAULT_ORDER_LAYOUT_LEFT.ordering_products as ProductBlock[];
  const ordering = Array.isArray(stored) ? stored.filter((name): name is ProductBlock => known.includes(name as ProductBlock)) : [];
  const complete = [...new Set([...ordering, ...known])];
  return complete.filter((block) => shown[block]);
}

/** The sub-route under the order's path, when it is one of the items card's tabs. */
export function itemsTabOf(rest: string | undefined): ItemsTab {
  const first = (rest ?? '').split('/')[0] as ItemsTab;
  return ITEMS_TAB_PATHS.includes(first as Exclude<ItemsTab, ''>) ? first : '';
}

export const SIDEBAR_WIDTH_KEY = 'order-sidebar-width';
export const SIDEBAR_MIN = 300;
export const SIDEBAR_MAX = 600;

/** A side column width within bounds; anything that is not a number falls back to the default. */
export function clampSidebarWidth(value: unknown): number {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  if (!Number.isFinite(number)) return SIDEBAR_MIN;
  return Math.round(Math.min(SIDEBAR_MAX, Math.max(SIDEBAR_MIN, number)));
}

/** Side panels of the transport variant, in their fixed order. */
export const TRANSPORT_SIDE_PANELS = ['docs', 'penalty', 'inventorization', 'notes', 'payment_calendar', 'deposit', 'spending'];

/** The side panels to draw, in the tenant's order, keeping only those this screen has and shows. */
export function sidePanelOrder(stored: unknown, transport: boolean, available: Record<string, boolean>): string[] {
  const order = transport ? TRANSPORT_SIDE_PANELS : Array.isArray(stored) ? stored : [];
  const names = order.filter((name): name is string => typeof name === 'string' && available[name] === true);
  return [...new Set(names)];
}
