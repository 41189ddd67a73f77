import { describe, expect, it } from 'vitest';
import { DiscountRowType, type DiscountRowDraft, type DiscountRowRights } from '../types/DiscountRowDraft';
import { allowedRowTypes, draftOfRow, mayEditRow, newDraftRow, rowProblems, rowTab, switchEveryDay, switchRowType } from '../utils/discountRowDrafts';
import { planDiscountRowSave } from '../utils/planDiscountRowSave';

const BOTH: DiscountRowRights = { rules: true, manual: true };
const RULES: DiscountRowRights = { rules: true, manual: false };
const MANUAL: DiscountRowRights = { rules: false, manual: true };
const NONE: DiscountRowRights = { rules: false, manual: false };

const saved = (id: number, extra: Partial<DiscountRowDraft> = {}): DiscountRowDraft => ({
  ...draftOfRow({
    id, request: 7, type: 0, discount: 4, discount_amount: '0.00', scheduled: false, scheduled_amount: '0.00',
    start_at: null, end_at: null, request_inventory: null, request_service: null, destination: 0, created_by: 2,
  }),
  ...extra,
});

describe('which rows a user may add and change', () => {
  it.each<[string, DiscountRowRights, number[], boolean, boolean]>([
    ['both rights', BOTH, [DiscountRowType.DISCOUNT, DiscountRowType.MANUAL], true, true],
    ['rules only', RULES, [DiscountRowType.DISCOUNT], true, false],
    ['typed amounts only', MANUAL, [DiscountRowType.MANUAL], false, true],
    ['neither', NONE, [], false, false],
  ])('%s', (_name, rights, types, ruleRow, manualRow) => {
    expect(allowedRowTypes(rights)).toEqual(types);
    expect(mayEditRow({ type: DiscountRowType.DISCOUNT }, rights)).toBe(ruleRow);
    expect(mayEditRow({ type: DiscountRowType.MANUAL }, rights)).toBe(manualRow);
  });

  it('starts a new row with the first type the user may use, limited to the item on the items tab', () => {
    expect(newDraftRow('request', BOTH)).toMatchObject({ id: null, type: 0, discount: null, destination: 'request', request_inventory: null });
    expect(newDraftRow('inventory', MANUAL, 31)).toMatchObject({ type: 1, destination: 'inventory', request_inventory: 31 });
    expect(newDraftRow('request', NONE)).toBeNull();
    expect(newDraftRow('request', BOTH)!.key).not.toBe(newDraftRow('request', BOTH)!.key);
  });
});

describe('building a row in the form', () => {
  it('reads a saved row into the form, dates as days and the destination kept', () => {
    const row = draftOfRow({
      id: 5, request: 7, type: 1, discount: null, discount_amount: '500.00', scheduled: false, scheduled_amount: '0',
      start_at: '2026-12-20', end_at: '2026-12-21T00:00:00Z', request_inventory: 31, request_service: null, destination: 1,
    });
    expect(row).toMatchObject({ key: 'saved-5', type: 1, discount_amount: '500.00', start_at: '2026-12-20', end_at: '2026-12-21', request_inventory: 31, created_by: null });
    expect(rowTab(row)).toBe('inventory');
    expect(rowTab(saved(6))).toBe('request');
  });

  it('clears the rule and the amounts when the type changes either way, and moves the amount with "every day"', () => {
    const rule = saved(5, { discount_amount: '300.00' });
    expect(switchRowType(rule, DiscountRowType.MANUAL)).toMatchObject({ type: 1, discount: null, discount_amount: 0, scheduled_amount: 0 });
    const typed = saved(5, { type: 1, discount: null, discount_amount: 700, scheduled: true, scheduled_amount: 100 });
    expect(switchRowType(typed, DiscountRowType.DISCOUNT)).toMatchObject({ type: 0, discount_amount: 0, scheduled: false, scheduled_amount: 0 });
    expect(switchRowType(rule, DiscountRowType.DISCOUNT)).toBe(rule);
    const daily = switchEveryDay({ ...typed, scheduled: false, scheduled_amount: 0 }, true);
    expect(daily).toMatchObject({ scheduled: true, scheduled_amount: 700, discount_amount: 0 });
    expect(switchEveryDay(daily, false)).toMatchObject({ scheduled: false, discount_amount: 700, scheduled_amount: 0 });
  });

  it.each<[string, Partial<DiscountRowDraft>, string[]]>([
    ['a rule row with its rule', {}, []],
    ['a rule row without a rule', { discount: null }, ['rule']],
    ['a typed row without an amount', { type: 1, discount: null, discount_amount: '' }, ['amount']],
    ['a typed row with a negative amount', { type: 1, discount: null, discount_amount: '-5' }, ['amount']],
    ['a per-day row counts its per-day amount', { type: 1, discount: null, scheduled: true, scheduled_amount: '150' }, []],
    ['an items-tab row without its item', { destination: 'inventory' }, ['item']],
    ['dates the wrong way round', { start_at: '2026-12-22', end_at: '2026-12-21' }, ['dates']],
  ])('%s', (_name, changes, problems) => {
    expect(rowProblems(saved(5, changes))).toEqual(problems);
  });
});

describe('saving the rows', () => {
  it('posts new rows with the order, patches only what changed and deletes the rows removed', () => {
    const before = [saved(1), saved(2, { type: 1, discount: null, discount_amount: '500.00' }), saved(3)];
    const added = { ...newDraftRow('inventory', BOTH, 31)!, discount: 9 };
    const form = [saved(1), saved(2, { type: 1, discount: null, discount_amount: 650, end_at: '2026-12-22' }), added];
    const plan = planDiscountRowSave(7, before, form);
    expect(plan.create).toEqual([{ key: added.key, body: expect.objectContaining({ request: 7, type: 0, discount: 9, request_inventory: 31, destination: 'inventory' }) }]);
    expect(plan.patch).toEqual([{ id: 2, body: { discount_amount: 650, end_at: '2026-12-22' } }]);
    expect(plan.delete).toEqual([3]);
  });

  it('sends nothing for rows whose values only differ in how they are written', () => {
    const before = [saved(1, { discount_amount: '10.00', destination: 1, request_inventory: 31 })];
    const form = [saved(1, { discount_amount: 10, destination: 'inventory', request_inventory: 31 })];
    expect(planDiscountRowSave(7, before, form)).toEqual({ create: [], patch: [], delete: [] });
  });
});
