import { describe, expect, it } from 'vitest';
import type { PaymentScheduleDay } from '../types/Schedule';
import { dayState, movedAllocations, restDatesOf, type DayState } from '../utils/dayStates';

const TODAY = '2026-12-15';
let nextId = 1;
const row = (date: string, amount: number, paid: number, extra: Partial<PaymentScheduleDay> = {}): PaymentScheduleDay => ({
  id: nextId++, date, amount: String(amount), amount_transaction: String(paid), weekend: false, request_penalty: null, transactions: [], ...extra,
});
const penalty = (date: string, amount: number, paid = 0) => row(date, amount, paid, { request_penalty: 3 });

describe('day state of the payment calendar', () => {
  const cases: [string, PaymentScheduleDay[], string, boolean, DayState | null][] = [
    ['a day off', [row('2026-12-10', 0, 0, { weekend: true })], '2026-12-10', false, 'weekend'],
    ['a day off with a penalty due', [row('2026-12-10', 0, 0, { weekend: true }), penalty('2026-12-10', 500)], '2026-12-10', false, 'weekend'],
    ['a penalty row alone does not make a day off', [penalty('2026-12-10', 500), row('2026-12-10', 1000, 0)], '2026-12-10', false, 'overdue'],
    ['paid in full', [row('2026-12-10', 1000, 1000)], '2026-12-10', false, 'paid'],
    ['paid over', [row('2026-12-20', 1000, 1500)], '2026-12-20', false, 'paid'],
    ['partly paid', [row('2026-12-10', 1000, 400)], '2026-12-10', false, 'partial'],
    ['partly paid in the future', [row('2026-12-20', 1000, 400)], '2026-12-20', true, 'partial'],
    ['unpaid before today', [row('2026-12-14', 1000, 0)], '2026-12-14', false, 'overdue'],
    ['unpaid today', [row(TODAY, 1000, 0)], TODAY, false, 'pending'],
    ['unpaid after today', [row('2026-12-16', 1000, 0)], '2026-12-16', false, 'future'],
    ['an open-ended order: nothing for the future', [row('2026-12-16', 1000, 0)], '2026-12-16', true, null],
    ['an open-ended order: today is still due', [row(TODAY, 1000, 0)], TODAY, true, 'pending'],
    ['nothing due is not paid', [row('2026-12-16', 0, 0)], '2026-12-16', false, 'future'],
    ['money as text that is not a number counts as 0', [row('2026-12-10', 1000, 0, { amount_transaction: 'x' })], '2026-12-10', false, 'overdue'],
    ['a date without rows', [], '2026-12-10', false, null],
  ];
  it.each(cases)('%s', (_name, rows, date, openEnded, state) => {
    expect(dayState(rows, date, TODAY, openEnded)).toBe(state);
  });

  it('the days off of the price input are the dates of rent rows marked as days off', () => {
    const rows = [row('2026-12-12', 0, 0, { weekend: true }), row('2026-12-11', 0, 0, { weekend: true }), penalty('2026-12-13', 10, 0), row('2026-12-13', 5, 0)];
    rows[2].weekend = true;
    expect(restDatesOf(rows)).toEqual(['2026-12-11', '2026-12-12']);
  });

  it('reports where the money of a new day off went', () => {
    const link = (id: number, transaction: number) => ({ id, transaction, amount: '1000' });
    const before = [row('2026-12-10', 1000, 1000, { transactions: [link(1, 50)] }), row('2026-12-11', 1000, 0), row('2026-12-12', 1000, 1000, { transactions: [link(2, 60)] })];
    const after = [row('2026-12-10', 0, 0, { weekend: true }), row('2026-12-11', 1000, 1000, { transactions: [link(3, 50)] }), row('2026-12-12', 1000, 1000, { transactions: [link(2, 60)] })];
    expect(movedAllocations(before, after, '2026-12-10')).toEqual({ dates: ['2026-12-11'], lost: false });
    expect(movedAllocations(before, [after[0], row('2026-12-11', 1000, 0)], '2026-12-10')).toEqual({ dates: [], lost: true });
    expect(movedAllocations(before, after, '2026-12-11')).toEqual({ dates: [], lost: false });
  });
});
