import { describe, expect, it } from 'vitest';
import { ItemKind, type OrderItem } from '../types/Order';
import {
  blocksForTab, clampSidebarWidth, enabledBlocks, itemCounts, itemsTabOf, itemsTabs, sidePanelOrder, type ProductBlock,
} from '../utils/orderLayout';

const line = (group: number, type = ItemKind.RENT, extra: Partial<OrderItem> = {}): OrderItem => ({
  id: null, inventory: null, inventory_group: group, type, tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null, ...extra,
});
const ALL_ON: Record<ProductBlock, boolean> = { inventories: true, unique_inventories: true, sets: true, services: true, sales: true };

describe('items card tabs', () => {
  it.each([
    ['every kind on', {}, true, ['', 'groups', 'inventories', 'sets', 'services', 'sales']],
    ['groups and units only: no tabs', { feature_set: false, feature_service: false }, false, []],
    ['three kinds: tabs', { feature_service: false }, false, ['', 'groups', 'inventories', 'sets']],
    ['groups off, three others', { order_group: false, feature_set: true, feature_service: true }, false, ['', 'inventories', 'sets', 'services']],
  ])('%s', (_, settings, shop, paths) => {
    const enabled = enabledBlocks({ feature_set: true, feature_service: true, ...settings }, shop);
    expect(itemsTabs(enabled, { rentGroups: 0, saleGroups: 0, sets: 0, services: 0 }).map((tab) => tab.path)).toEqual(paths);
  });

  it('counts distinct rented and sold products, sets and service lines; the all tab sums them', () => {
    const lines = {
      a: line(1), b: line(1, ItemKind.RENT, { inventory: { id: 5 } as never }), c: line(2),
      d: line(3, ItemKind.SELL), e: line(3, ItemKind.SELL),
      old: line(9, ItemKind.RENT, { exchange: 4 }),
      s1: line(7, ItemKind.RENT, { set: 1, set_group: 'abcdefgh' }), s2: line(8, ItemKind.RENT, { set: 1, set_group: 'abcdefgh' }),
      s3: line(7, ItemKind.RENT, { set: 1, set_group: 'zzzzzzzz' }),
    };
    const counts = itemCounts(lines, 3);
    expect(counts).toEqual({ rentGroups: 2, saleGroups: 1, sets: 2, services: 3 });
    expect(Object.fromEntries(itemsTabs(ALL_ON, counts).map((tab) => [tab.path, tab.count]))).toEqual({
      '': 8, groups: 2, inventories: null, sets: 2, services: 3, sales: 1,
    });
  });

  it.each([
    ['stored order first, missing appended, unknown dropped', ['sales', 'bogus', 'sets'], ALL_ON, ['sales', 'sets', 'inventories', 'unique_inventories', 'services']],
    ['no stored order: default', undefined, ALL_ON, ['inventories', 'unique_inventories', 'sets', 'services', 'sales']],
    ['hidden blocks left out', ['services', 'inventories'], { ...ALL_ON, sets: false, sales: false }, ['services', 'inventories', 'unique_inventories']],
  ])('all tab: %s', (_, ordering, shown, blocks) => {
    expect(blocksForTab('', { order_layout_left: { ordering_products: ordering } }, shown)).toEqual(blocks);
  });

  it('a tab shows its one block; an unknown sub-route is the all tab', () => {
    expect(blocksForTab('groups', null, ALL_ON)).toEqual(['inventories']);
    expect(blocksForTab('inventories', null, ALL_ON)).toEqual(['unique_inventories']);
    expect([itemsTabOf('sales'), itemsTabOf('services/x'), itemsTabOf('history'), itemsTabOf(undefined)]).toEqual(['sales', 'services', '', '']);
  });
});

describe('side column', () => {
  it.each([
    [null, 300], ['', 300], ['abc', 300], ['NaN', 300], ['Infinity', 300], [undefined, 300],
    ['450', 450], [450.6, 451], ['100', 300], ['9000', 600], [-5, 300], ['300', 300], ['600', 600],
  ])('stored width %j gives %i', (stored, width) => {
    expect(clampSidebarWidth(stored)).toBe(width);
  });

  it('panels follow the stored order, only those present and shown; transport has its fixed order', () => {
    const available = { agent: true, notes: true, docs: false };
    expect(sidePanelOrder(['docs', 'notes', 'comments', 'agent', 'notes', 7], false, available)).toEqual(['notes', 'agent']);
    expect(sidePanelOrder(undefined, false, available)).toEqual([]);
    expect(sidePanelOrder(['agent', 'notes'], true, available)).toEqual(['notes']);
  });
});
