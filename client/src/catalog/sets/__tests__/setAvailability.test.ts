import { describe, expect, it } from 'vitest';
import type { SetItem } from '../types/InventorySet';
import { availabilityBadge, exportedAvailability, setAvailability, setPriceTotal, setsInRent } from '../utils/setAvailability';

const item = (id: number, free: number, total: number, extra: Partial<SetItem> = {}): SetItem => ({
  id, group_id: id * 10, count: 1, required: true, alternative: null, inventories_free: free, inventories_count: total, ...extra,
});

describe('set availability', () => {
  it.each<[string, SetItem[], number, number]>([
    ['required A (count 2, 5 free) with replacement B (count 1, 3 free)', [item(1, 5, 6, { count: 2 }), item(2, 3, 4, { alternative: 1 })], 5, 7],
    ['the scarcest required item decides', [item(1, 4, 9), item(2, 1, 2)], 1, 2],
    ['an optional item does not limit', [item(1, 4, 4), item(2, 0, 0, { required: false })], 4, 4],
    ['a replacement counts whole multiples of its own count', [item(1, 1, 1), item(2, 5, 5, { alternative: 1, count: 2 })], 3, 3],
    ['a main item with none free and no replacement gives 0', [item(1, 0, 3), item(2, 7, 7)], 0, 3],
    ['negative or missing figures count as none', [item(1, -2, Number.NaN)], 0, 0],
    ['only optional main items: no finite figure', [item(1, 2, 2, { required: false })], Infinity, Infinity],
  ])('%s', (_name, items, free, total) => {
    expect(setAvailability(items, 'inventories_free')).toBe(free);
    expect(setAvailability(items, 'inventories_count')).toBe(total);
  });

  it('exports 0 for a set without a finite figure', () => {
    expect(exportedAvailability([item(1, 2, 2, { required: false })], 'inventories_free')).toBe(0);
  });

  it.each<[string, SetItem[], ReturnType<typeof availabilityBadge>]>([
    ['no items', [], { kind: 'none', free: 0, total: 0, available: false }],
    ['free and total above 0', [item(1, 1, 2)], { kind: 'figure', free: 1, total: 2, available: true }],
    ['none free', [item(1, 0, 2)], { kind: 'figure', free: 0, total: 2, available: false }],
  ])('badge: %s', (_name, items, badge) => {
    expect(availabilityBadge(items)).toEqual(badge);
  });

  it('counts sets in rent over every item, 0 without items', () => {
    expect(setsInRent([item(1, 1, 5, { count: 2 }), item(2, 0, 3, { alternative: 1 })])).toBe(2);
    expect(setsInRent([])).toBe(0);
  });

  it('totals a tariff as Σ cell price × count over main items', () => {
    const items = [item(1, 0, 0, { count: 2 }), item(2, 0, 0), item(3, 0, 0, { alternative: 1 })];
    expect(setPriceTotal(items, [{ inventory_set: 1, price: '100' }, { inventory_set: 2, price: '50' }, { inventory_set: 3, price: '999' }])).toBe(250);
  });
});
