import { describe, expect, it } from 'vitest';
import { ItemKind, type OrderItem } from '../types/Order';
import { isNewLineKey, newLineKey, savedLineKey } from '../utils/lineKeys';
import { planLineSave } from '../utils/planLineSave';
import { rebaseLines } from '../utils/rebaseLines';

const unit = (id: number, group = 7) => ({ id, name: `Unit ${id}`, group });
const line = (id: number | null, unitId: number | null, extra: Partial<OrderItem> = {}): OrderItem => ({
  id,
  inventory: unitId === null ? null : unit(unitId),
  inventory_group: 7,
  type: ItemKind.RENT,
  tarif: 3,
  tarif_price: '1000.00',
  tarif_duration: '1 00:00:00',
  start_at: '2026-12-20T04:00:00Z',
  end_at: '2026-12-23T04:00:00Z',
  ...extra,
});
const byKey = (...lines: [string, OrderItem][]) => Object.fromEntries(lines);

describe('line keys', () => {
  it.each([
    ['12-5', false],
    ['12', false],
    ['key_ab12-5', true],
    ['', true],
    [' 12-5', true],
    ['1e3-5', true],
    ['0x1A', true],
    ['Infinity-3', true],
    ['0-5', true],
    ['123abc-5', true],
  ])('%j is new: %s', (key, isNew) => expect(isNewLineKey(key)).toBe(isNew));

  it('fresh keys are always new keys, saved keys name the line and its unit', () => {
    for (const random of [() => 0, () => 0.5, () => 0.123456789]) {
      expect(isNewLineKey(newLineKey(5, random))).toBe(true);
      expect(isNewLineKey(newLineKey(null, random))).toBe(true);
    }
    expect(savedLineKey(line(12, 5))).toBe('12-5');
    expect(savedLineKey(line(12, null))).toBe('12');
  });
});

describe('planLineSave', () => {
  const loaded = byKey(['12-5', line(12, 5)], ['13', line(13, null)]);

  it.each<[string, Record<string, OrderItem>, { create: string[]; update: number[]; delete: number[] }]>([
    ['nothing changed', { ...loaded }, { create: [], update: [], delete: [] }],
    ['a new line is created', { ...loaded, 'key_x-9': line(null, 9) }, { create: ['key_x-9'], update: [], delete: [] }],
    ['a changed price is updated', { ...loaded, '12-5': line(12, 5, { tarif_price: '1500' }) }, { create: [], update: [12], delete: [] }],
    ['the same price written differently is not', { ...loaded, '12-5': line(12, 5, { tarif_price: 1000 }) }, { create: [], update: [], delete: [] }],
    ['the same moment written differently is not', { ...loaded, '12-5': line(12, 5, { end_at: '2026-12-23T10:00:00+06:00' }) }, { create: [], update: [], delete: [] }],
    ['a moved end is updated', { ...loaded, '12-5': line(12, 5, { end_at: '2026-12-24T04:00:00Z' }) }, { create: [], update: [12], delete: [] }],
    ['a removed saved line is deleted', byKey(['13', line(13, null)]), { create: [], update: [], delete: [12] }],
    // Keys that look saved but name no loaded line are new lines, never updates of line 14 or 12.
    ['a numeric-looking set group key', { ...loaded, '14-9': line(null, 9, { set: 2, set_group: '14' }) }, { create: ['14-9'], update: [], delete: [] }],
    ['a saved id under another unit', { ...byKey(['13', line(13, null)]), '12-6': line(null, 6) }, { create: ['12-6'], update: [], delete: [12] }],
  ])('%s', (_name, current, expected) => {
    const plan = planLineSave(40, loaded, current);
    expect(plan.create.map((entry) => entry.key)).toEqual(expected.create);
    expect(plan.update.map((entry) => entry.id)).toEqual(expected.update);
    expect(plan.delete).toEqual(expected.delete);
  });

  it('sends units as ids and every line with the order', () => {
    const plan = planLineSave(40, {}, { 'key_a-9': line(null, 9) });
    expect(plan.create[0].line).toMatchObject({ request: 40, inventory: 9, inventory_group: 7, tarif: 3, type: 0 });
    expect(plan.create[0].line).not.toHaveProperty('id');
  });
});

describe('rebaseLines after a save that failed half-way', () => {
  it('lines the service created take their saved keys; a retry creates nothing twice', () => {
    const before = byKey(['12-5', line(12, 5)]);
    const form = { ...before, 'key_a-9': line(null, 9, { tarif_price: '700' }), 'key_b-10': line(null, 10) };
    // The create call went through but its answer was lost: the service has line 20 for unit 9 only.
    const fresh = [line(12, 5), line(20, 9, { tarif_price: '700' })];
    const { lines, loaded } = rebaseLines(form, before, fresh);
    expect(Object.keys(lines).sort()).toEqual(['12-5', '20-9', 'key_b-10']);
    expect(lines['20-9'].tarif_price).toBe('700');
    const retry = planLineSave(40, loaded, lines);
    expect(retry.create.map((entry) => entry.key)).toEqual(['key_b-10']);
    expect(retry.update).toEqual([]);
  });

  it('keeps edits made while the save ran and drops lines the service deleted', () => {
    const before = byKey(['12-5', line(12, 5)], ['13-6', line(13, 6)]);
    const form = { '12-5': line(12, 5, { tarif_price: '1200' }), 'key_a-9': line(null, 9) };
    const fresh = [line(12, 5), line(21, 9)];
    const { lines, loaded } = rebaseLines(form, before, fresh);
    expect(Object.keys(lines).sort()).toEqual(['12-5', '21-9']);
    const plan = planLineSave(40, loaded, lines);
    expect(plan.update.map((entry) => entry.id)).toEqual([12]);
    expect(plan.create).toEqual([]);
    expect(plan.delete).toEqual([]);
  });

  it.each([
    ['by the key the service kept', 'key_b', ['30', 'key_a']],
    ['else by group, one service line per form line', null, ['30', 'key_b']],
  ])('quantity lines are matched %s', (_how, clientKey, keys) => {
    const form = { key_a: line(null, null), key_b: line(null, null) };
    const { lines } = rebaseLines(form, {}, [line(30, null, { key: clientKey })]);
    expect(Object.keys(lines).sort()).toEqual(keys);
  });

  it('a line whose unit was replaced moves to its new key; the next save sends nothing', () => {
    const before = byKey(['12-5', line(12, 5)]);
    const { lines, loaded } = rebaseLines({ '12-5': line(12, 6) }, before, [line(12, 6)]);
    expect(Object.keys(lines)).toEqual(['12-6']);
    expect(planLineSave(40, loaded, lines)).toEqual({ create: [], update: [], delete: [] });
  });

  it('after a tariff replacement the replaced line is the service\'s and its successor joins the form', () => {
    const split = '2026-12-21T04:00:00Z';
    const before = byKey(['12-5', line(12, 5)], ['13-6', line(13, 6)]);
    const form = { '12-5': line(12, 5, { tarif_price: '900' }), '13-6': line(13, 6, { tarif_price: '1500' }) };
    const fresh = [line(12, 5, { exchange: 14, end_at: split }), line(13, 6), line(14, 5, { start_at: split })];
    const { lines, loaded } = rebaseLines(form, before, fresh);
    expect(Object.keys(lines).sort()).toEqual(['12-5', '13-6', '14-5']);
    expect(lines['12-5']).toMatchObject({ exchange: 14, end_at: split, tarif_price: '1000.00' });
    const plan = planLineSave(40, loaded, lines);
    expect([plan.create, plan.update.map((entry) => entry.id), plan.delete]).toEqual([[], [13], []]);
  });

  it('creates carry the form key so a repeated create returns the saved line', () => {
    const plan = planLineSave(40, {}, { 'key_q-3': line(null, 3) });
    expect(plan.create[0].line.key).toBe('key_q-3');
  });
});
