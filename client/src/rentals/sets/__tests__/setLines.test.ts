import { describe, expect, it } from 'vitest';
import type { InventorySet } from '../../../catalog/sets';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import { planLineSave } from '../../orders/utils/planLineSave';
import { mergeProposedSetLines } from '../utils/mergeProposedSetLines';
import { acceptUnit, choiceLines, picksOfLines } from '../utils/setChoice';
import { instanceMark, newSetGroupKey, setInstances } from '../utils/setInstances';
import { chosenSetPrice, defaultSetPrice, priceSetInstance } from '../utils/setPricing';

const START_OUT = '2026-12-20T06:00:00Z';
const ORDER = { rent_start: '2026-12-20T05:00:00Z', rent_end: '2026-12-22T05:00:00Z' };

/** Camera (group 10, count 1, replaceable by group 30) and batteries (group 20, count 2). */
const SET: InventorySet = {
  id: 5, name: 'Kit', category: 1, unique_id: 'K1', static: false,
  items: [
    { id: 1, group_id: 10, count: 1, required: true, alternative: null },
    { id: 2, group_id: 20, count: 2, required: true, alternative: null },
    { id: 3, group_id: 30, count: 1, required: true, alternative: 1 },
  ],
  prices: [
    { id: 70, name: 'Day', period: 1, period_id: 1, time: 86400, price: '1200', cells: [{ id: 701, inventory_set: 1, price: '1000' }, { id: 702, inventory_set: 2, price: '100' }] },
    { id: 71, name: 'Week', period: 2, period_id: 2, time: 604800, price: '6000', cells: [{ id: 711, inventory_set: 1, price: '5000' }, { id: 712, inventory_set: 2, price: '500' }] },
  ],
};

const line = (group: number, unit: number | null, extra: Partial<OrderItem> = {}): OrderItem => ({
  id: null, inventory: unit == null ? null : { id: unit, group }, inventory_group: group, set: 5, set_group: 'abcdefgh', type: ItemKind.RENT,
  tarif: null, tarif_price: '0', tarif_duration: '1 00:00:00', start_at: ORDER.rent_start, end_at: ORDER.rent_end, ...extra,
});

describe('merging proposed set lines', () => {
  it('keys members by set group and unit, keeps set and set group, and the save creates them with both', () => {
    const proposed = [
      { ...line(10, 101), set_group: 'qwertyui', tarif: 701, tarif_price: '1000', start_at: undefined } as unknown as OrderItem,
      { ...line(20, 201), set_group: 'qwertyui', set: undefined } as unknown as OrderItem,
      { ...line(20, null), set_group: 'qwertyui' },
      { ...line(20, null), set_group: 'qwertyui' },
    ];
    const existing = { '12-55': { ...line(10, 55), id: 12, set: null, set_group: null } };
    const added = mergeProposedSetLines(existing, proposed, 5, ORDER);
    const keys = Object.keys(added);
    expect(keys.slice(0, 2)).toEqual(['qwertyui-101', 'qwertyui-201']);
    expect(new Set(keys).size).toBe(4);
    expect(Object.values(added).every((member) => member.set === 5 && member.set_group === 'qwertyui' && member.id === null)).toBe(true);
    expect(added['qwertyui-101'].start_at).toBe(ORDER.rent_start);
    const plan = planLineSave(9, existing, { ...existing, ...added });
    expect(plan.update).toEqual([]);
    expect(plan.create.map((entry) => [entry.line.set, entry.line.set_group, entry.line.inventory])).toEqual([
      [5, 'qwertyui', 101], [5, 'qwertyui', 201], [5, 'qwertyui', null], [5, 'qwertyui', null],
    ]);
  });

  it.each([
    ['a numeric set group', '123', 7],
    ['a unit already keyed in the form', 'abcdefgh', 55],
  ])('never makes a key that reads as a saved line or repeats one: %s', (_name, group, unit) => {
    const existing = { 'abcdefgh-55': line(10, 55) };
    const [key] = Object.keys(mergeProposedSetLines(existing, [{ ...line(10, unit), set_group: group }], 5, ORDER));
    expect(key in existing).toBe(false);
    expect(/^\d+(-|$)/.test(key)).toBe(false);
  });

  it('turns a bare unit id into a unit record', () => {
    const [member] = Object.values(mergeProposedSetLines({}, [{ ...line(10, null), inventory: 101 as never }], 5, ORDER));
    expect(member.inventory).toEqual({ id: 101 });
  });
});

describe('set instances', () => {
  it('groups members by set and set group, keeps replaced lines apart and leaves plain lines out', () => {
    const instances = setInstances({
      a: line(10, 1),
      b: line(20, 2, { set_group: 'zzzzzzzz' }),
      c: line(20, 3),
      d: line(20, 4, { exchange: 99 }),
      e: line(10, 5, { set: null, set_group: null }),
    });
    expect(instances.map((instance) => [instance.key, instance.lineKeys, instance.replacedKeys])).toEqual([
      ['5-abcdefgh', ['a', 'c'], ['d']],
      ['5-zzzzzzzz', ['b'], []],
    ]);
  });

  it.each<[string, { fact_start_at?: string | null; fact_end_at?: string | null }[], boolean, ReturnType<typeof instanceMark>]>([
    ['a request is never marked not issued', [{}], true, null],
    ['a reserved order with a member not out yet', [{ fact_start_at: START_OUT }, {}], false, 'not_issued'],
    ['every member out', [{ fact_start_at: START_OUT }, { fact_start_at: START_OUT }], false, 'in_rent'],
    ['every member back', [{ fact_start_at: START_OUT, fact_end_at: START_OUT }], false, null],
  ])('marks an instance: %s', (_name, lines, isRequest, mark) => {
    expect(instanceMark(lines, isRequest)).toBe(mark);
  });

  it('makes set group keys of 8 letters', () => {
    expect(newSetGroupKey(() => 0)).toBe('aaaaaaaa');
    expect(newSetGroupKey(() => 0.9999999)).toMatch(/^z{8}$/);
  });
});

describe('set pricing', () => {
  it.each<[string, boolean, string | number, Record<string, [number | null, string]>]>([
    ['members take their cell prices (a set total that is not fixed does not matter)', false, '1500', { cam: [701, '1000.00'], bat1: [702, '100.00'], bat2: [702, '100.00'] }],
    ['a replacement takes its main item\'s tariff and price', false, '1200', { cam: [701, '1000.00'], bat1: [702, '100.00'], bat2: [702, '100.00'] }],
    ['a fixed total scales the members up to it', true, '1500', { cam: [701, '1250.00'], bat1: [702, '125.00'], bat2: [702, '125.00'] }],
  ])('%s', (name, fixed, total, expected) => {
    const replaced = name.includes('replacement');
    const lines = { cam: line(replaced ? 30 : 10, 1), bat1: line(20, 2), bat2: line(20, 3) };
    const prices = priceSetInstance({ ...SET, static: fixed }, { ...SET.prices![0], price: total }, lines, Object.keys(lines));
    expect(Object.fromEntries(Object.entries(prices).map(([key, value]) => [key, [value.tarif, value.tarif_price]]))).toEqual(expected);
    expect(prices.cam.tarif_duration).toBe('1 00:00:00');
  });

  it('a fixed-total set missing a member keeps its total: the rest are scaled', () => {
    const lines = { cam: line(10, 1), bat1: line(20, 2) };
    const prices = priceSetInstance({ ...SET, static: true }, SET.prices![0], lines, ['cam', 'bat1']);
    expect([prices.cam.tarif_price, prices.bat1.tarif_price]).toEqual(['1090.91', '109.09']);
  });

  it('uses the period of the set price for the duration', () => {
    const prices = priceSetInstance(SET, SET.prices![1], { cam: line(10, 1) }, ['cam']);
    expect(prices.cam).toEqual({ tarif: 711, tarif_price: '5000.00', tarif_duration: '7 00:00:00' });
  });

  it('finds the price an instance is on, else the default period\'s, else the first', () => {
    expect(chosenSetPrice(SET, [line(10, 1, { tarif: 712 })], 1)?.id).toBe(71);
    expect(chosenSetPrice(SET, [line(10, 1)], 2)?.id).toBe(71);
    expect(defaultSetPrice(SET, 99)?.id).toBe(70);
  });
});

describe('set choice', () => {
  const unit = (id: number, group: number) => ({ id, name: `U${id}`, group });

  it.each<[string, number, boolean, string | null]>([
    ['a unit of the set\'s product fills its member', 10, true, '1:0'],
    ['a unit of a replacement product fills the main member', 30, true, '1:0'],
    ['a unit of a product outside the set is refused', 99, false, null],
  ])('%s', (_name, group, ok, slot) => {
    const result = acceptUnit(SET, {}, unit(1, group));
    expect(result.ok).toBe(ok);
    if (result.ok) expect(result.slot.key).toBe(slot);
  });

  it('fills a member\'s slots in turn, then replaces the last chosen unit', () => {
    let picks = {};
    for (const id of [1, 2, 3]) {
      const result = acceptUnit(SET, picks, unit(id, 20));
      if (!result.ok) throw new Error('refused');
      picks = result.picks;
    }
    expect(picks).toEqual({ '2:0': unit(1, 20), '2:1': unit(3, 20) });
  });

  it('builds priced member lines and keeps lines of units already on the instance', () => {
    const current = { 'abcdefgh-1': line(10, 1, { id: null, tarif: 701, tarif_price: '1000' }) };
    const picks = { ...picksOfLines(SET, Object.values(current)), '2:0': unit(2, 20) };
    const lines = choiceLines(SET, 'abcdefgh', picks, SET.prices![1], current, ORDER, () => false);
    expect(Object.keys(lines)).toEqual(['abcdefgh-1', 'abcdefgh-2']);
    expect(lines['abcdefgh-2']).toMatchObject({ set: 5, set_group: 'abcdefgh', type: ItemKind.RENT, tarif: 712, tarif_price: '500.00', start_at: ORDER.rent_start });
    expect(lines['abcdefgh-1']).toMatchObject({ tarif: 711, tarif_price: '5000.00', tarif_duration: '7 00:00:00' });
  });
});
