import { describe, expect, it } from 'vitest';
import { ItemKind, OrderStatus, type OrderItem } from '../types/Order';
import { canReplaceTariff, canReplaceUnit, lineActionsEnabled } from '../utils/lineActions';
import { replacementChains } from '../utils/replacementChains';

const line = (id: number | null, exchange: number | null = null, extra: Partial<OrderItem> = {}): OrderItem => ({
  id, exchange, inventory: { id: 5, group: 7 }, inventory_group: 7, type: ItemKind.RENT, tarif: 1, tarif_price: '100', tarif_duration: '1 00:00:00',
  start_at: null, end_at: null, ...extra,
});
const chainIds = (chains: Map<number, OrderItem[]>) => Object.fromEntries([...chains].map(([root, chain]) => [root, chain.map((entry) => entry.id)]));

describe('replacement chains', () => {
  it.each<[string, OrderItem[], Record<number, number[]>]>([
    ['no replacements', [line(1), line(2)], {}],
    ['one replacement', [line(1, 2), line(2)], { 2: [1] }],
    ['a chain of three under its live line, oldest first, in any input order', [line(3, 4), line(4), line(1, 3), line(2)], { 4: [1, 3] }],
    ['pointers that skip ids', [line(10, 30), line(20, 30), line(30)], { 30: [10, 20] }],
    ['two live lines with their own chains', [line(1, 3), line(2, 4), line(3), line(4)], { 3: [1], 4: [2] }],
    ['a pointer to a line the order lacks', [line(1, 99), line(2)], {}],
    ['a circle of pointers', [line(1, 2), line(2, 1), line(3)], {}],
    ['unsaved lines are no part of it', [line(null, 2), line(2)], {}],
  ])('%s', (_name, lines, expected) => expect(chainIds(replacementChains(lines))).toEqual(expected));
});

describe('line actions', () => {
  const sold = line(1, null, { type: ItemKind.SELL });
  it.each<[string, OrderItem, OrderStatus, boolean, boolean]>([
    ['a rented line while in rent', line(1), OrderStatus.INRENT, false, true],
    ['any line of a read-only order', line(1), OrderStatus.REQUEST, true, false],
    ['a sold good before issue', sold, OrderStatus.RESERVED, false, true],
    ['a sold good once the goods are out', sold, OrderStatus.INRENT, false, false],
    ['a sold good that was issued', { ...sold, fact_start_at: '2026-12-20T04:00:00Z' }, OrderStatus.DEBTOR, false, true],
  ])('%s', (_name, value, status, disabled, enabled) => expect(lineActionsEnabled(value, status, disabled)).toBe(enabled));

  it.each<[string, string, OrderItem, boolean, boolean]>([
    ['a saved unit line', '1-5', line(1), true, true],
    ['a new unit line', 'key_a-5', line(null), true, false],
    ['a replaced line', '1-5', line(1, 2), false, false],
    ['a quantity line', '1', line(1, null, { inventory: null }), false, true],
    ['a key that names another line', '2-5', line(1), true, false],
  ])('%s: unit, tariff', (_name, key, value, unit, tariff) => {
    expect(canReplaceUnit(value)).toBe(unit);
    expect(canReplaceTariff(key, value)).toBe(tariff);
  });
});
