import { describe, expect, it } from 'vitest';
import { ItemKind, OrderStatus, type OrderItem, type Unavailability } from '../../orders/types/Order';
import { isNewLineKey } from '../../orders/utils/lineKeys';
import { offeredTabs, openingTab } from '../utils/catalogPickerTabs';
import { groupEntries, groupTariffMap, inventoryGroupMap } from '../utils/groupEntries';
import { mergeProposedGroupLines } from '../utils/mergeProposedGroupLines';
import { tariffValues } from '../utils/tariffValues';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-22T05:00:00.000Z';
const ISSUED = '2026-12-20T06:00:00.000Z';

const line = (group: number | null, changes: Partial<OrderItem> = {}): OrderItem => ({
  id: null, inventory: null, inventory_group: group, type: ItemKind.RENT, tarif: 1, tarif_price: '100', tarif_duration: '1 00:00:00', start_at: START, end_at: END, ...changes,
});

describe('the groups block entries', () => {
  const lines: Record<string, OrderItem> = {
    '11-101': line(10, { id: 11, tarif: 5, inventory: { id: 101, group: 10, extra: { colour: 'black', size: 'L', serial: 'x' } } }),
    '12-102': line(10, { id: 12, tarif: 6, inventory: { id: 102, group: 10, extra: { colour: 'white', size: '' } } }),
    key_a: line(10, { tarif: 7 }),
    '13': line(20, { id: 13, tarif: null }),
    '14-104': line(20, { id: 14, exchange: 15, inventory: { id: 104, group: 20 } }),
    '15-105': line(null, { id: 15, inventory: { id: 105, group: null } }),
    '16-106': line(30, { id: 16, type: ItemKind.SELL }),
    'abcdefgh-107': line(40, { set: 5, set_group: 'abcdefgh', inventory: { id: 107, group: 40 } }),
  };

  it('lists each product with its live rented lines in order, and the lines without a product after them', () => {
    const { entries, looseKeys } = groupEntries(lines, OrderStatus.REQUEST, new Map(), []);
    expect(entries.map((entry) => [entry.groupId, entry.keys])).toEqual([[20, ['13']], [10, ['11-101', '12-102', 'key_a']]]);
    expect(looseKeys).toEqual(['15-105']);
    expect([...inventoryGroupMap(lines).keys()]).toEqual([20, 10]);
    // The product's tariff is its first live line's; a hand-typed price is none.
    expect(groupTariffMap(lines)).toEqual({ 20: null, 10: 5 });
  });

  it.each([
    ['a request marks nothing', OrderStatus.REQUEST, [null, null], null],
    ['a reserved order with a line not out yet', OrderStatus.RESERVED, [null, null], 'not_issued'],
    ['an order in rent with one line still to issue', OrderStatus.INRENT, [ISSUED, null], 'not_issued'],
    ['an order in rent with every line out', OrderStatus.INRENT, [ISSUED, ISSUED], 'in_rent'],
    ['an issued line on a request', OrderStatus.REQUEST, [ISSUED, null], 'in_rent'],
  ] as const)('marks: %s', (_case, status, facts, mark) => {
    const own = { a: line(10, { fact_start_at: facts[0] }), b: line(10, { fact_start_at: facts[1] }) };
    expect(groupEntries(own, status, new Map(), []).entries[0].mark).toBe(mark);
  });

  it('lists the distinct filled values of filter fields of listable types, and tints a product with a clashing unit', () => {
    const fields = [
      { name: 'colour', label: 'Colour', type: 'string' },
      { name: 'size', label: 'Size', type: 'string' },
      { name: 'serial', label: 'Serial', type: 'select' },
    ];
    const clashes = new Map<number, Unavailability[]>([[102, [{ inventory: 102, request_id: 9, start_at: START, end_at: END }]]]);
    const [tens] = groupEntries(lines, OrderStatus.REQUEST, clashes, fields).entries.filter((entry) => entry.groupId === 10);
    expect(tens.filterValues).toEqual([{ name: 'colour', label: 'Colour', values: 'black, white' }, { name: 'size', label: 'Size', values: 'L' }]);
    expect(tens.clash).toBe(true);
    expect(groupEntries(lines, OrderStatus.REQUEST, new Map(), fields).entries.some((entry) => entry.clash)).toBe(false);
  });
});

describe('proposed lines of a product', () => {
  const proposed: OrderItem[] = [
    line(10, { tarif: 5, inventory: { id: 101, group: 10, name: 'A' }, start_at: null, end_at: null }),
    line(10, { tarif: 5, inventory: 102 as never }),
    line(null, { tarif: 5 }),
  ];
  const order = { rent_start: START, rent_end: END };

  it.each([
    ['with unit occupation, units stay on the lines', true, [101, 102, null]],
    ['without it, every line is a quantity line', false, [null, null, null]],
  ] as const)('%s', (_case, keepUnits, units) => {
    const existing = { key_x: line(10) };
    const added = mergeProposedGroupLines(existing, proposed, 10, order, keepUnits);
    const entries = Object.entries(added);
    expect(entries.map(([, item]) => item.inventory?.id ?? null)).toEqual(units);
    for (const [key, item] of entries) {
      expect(isNewLineKey(key)).toBe(true);
      expect(key in existing).toBe(false);
      // A key names its unit after the "-" so that the line reads as the same unit after a save.
      expect(key.endsWith(item.inventory ? `-${item.inventory.id}` : key.slice(-8))).toBe(true);
      expect(item).toMatchObject({ id: null, inventory_group: 10, type: ItemKind.RENT, set: null, set_group: null, start_at: START, end_at: END });
    }
  });
});

describe('a tariff as a line price', () => {
  it.each([
    ['a daily tariff', { id: 5, price: '1500.00', time_period: 2 }, { tarif: 5, tarif_price: '1500.00', tarif_duration: '1 00:00:00' }],
    ['a tariff without a period', { id: 6, price: 90, time_period: null }, { tarif: 6, tarif_price: '90', tarif_duration: '' }],
  ])('%s', (_case, tariff, values) => {
    expect(tariffValues(tariff as never, [{ id: 2, time: 86400 }])).toEqual(values);
  });
});

describe('the catalogue picker tabs', () => {
  it.each([
    ['no setting', undefined, false, ['group', 'inventory']],
    ['an empty list', [], false, ['group', 'inventory']],
    ['units only', ['inventory'], false, ['inventory']],
    ['products and the shop', ['sale', 'group'], false, ['group']],
    ['the shop alone', ['sale'], false, ['group', 'inventory']],
    ['a transport tenant', ['group', 'inventory'], true, ['inventory']],
  ] as const)('offered for %s', (_case, types, transport, tabs) => {
    expect(offeredTabs(types, transport)).toEqual(tabs);
  });

  it.each([
    ['nothing remembered: the opening block', null, ['group', 'inventory'], 'inventory', 'inventory'],
    ['the remembered tab wins over the block', 'group', ['group', 'inventory'], 'inventory', 'group'],
    ['a remembered shop tab opens products', 'sale', ['group', 'inventory'], 'inventory', 'group'],
    ['a remembered tab no longer offered', 'group', ['inventory'], 'group', 'inventory'],
    ['rubbish in storage', 'x', ['group', 'inventory'], 'group', 'group'],
  ] as const)('opens on %s', (_case, stored, offered, opener, tab) => {
    expect(openingTab(stored, [...offered], opener)).toBe(tab);
  });
});
