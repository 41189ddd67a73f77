import { describe, expect, it } from 'vitest';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import { periodAtEnd, type PriceInput } from '../../pricing';
import type { OrderWeekday, PaymentScheduleDay } from '../../schedule/types/Schedule';
import { applyPlan, runApplyPlan, type ApplyPlan } from '../utils/applyPlan';
import { calculatorContext } from '../utils/calculatorContext';

const line = (price: string, duration = '1 00:00:00'): OrderItem => ({
  id: 1, inventory: null, inventory_group: 3, type: ItemKind.RENT, tarif: 9, tarif_price: price, tarif_duration: duration, start_at: null, end_at: null,
});
const FIVE_TWO: OrderWeekday = { id: 5, request: 7, work_days: 5, rest_days: 2, rest_weekdays: [5, 6], custom: true, exclude_rest: true };
const END = '2026-12-10T05:00:00.000Z';

describe('period calculator: apply', () => {
  it('plans only what changed: the pattern, the lines whose tariff changed, a moved end', () => {
    const lines = { a: line('1000'), b: line('500'), c: line('700', '86400') };
    const plan = applyPlan({
      savedWeekday: FIVE_TWO,
      chosenWeekday: { ...FIVE_TWO, id: undefined, work_days: 6, rest_days: 1, rest_weekdays: [6] },
      lines,
      // a: new price; b: the same price typed differently; c: the same duration written as text.
      edits: { a: { tarif_price: '900', tarif_duration: '1 00:00:00' }, b: { tarif_price: '500.00', tarif_duration: '1 00:00:00' }, c: { tarif_price: '700', tarif_duration: '1 00:00:00' }, gone: { tarif_price: '1', tarif_duration: '1' } },
      currentEnd: END,
      end: '2026-12-12T05:00:00.000Z',
    });
    expect(plan.weekday).toMatchObject({ work_days: 6, rest_days: 1, rest_weekdays: [6] });
    expect(plan.lines).toEqual([{ key: 'a', changes: { tarif: null, tarif_price: '900', tarif_duration: '1 00:00:00' } }]);
    expect(plan.end).toBe('2026-12-12T05:00:00.000Z');

    const still = applyPlan({ savedWeekday: FIVE_TWO, chosenWeekday: { ...FIVE_TWO }, lines, edits: {}, currentEnd: END, end: '2026-12-10T10:00:00+05:00' });
    expect(still).toEqual({ weekday: null, lines: [], end: null });
    // An order without a pattern of its own writes one only when another is chosen.
    const everyDay: OrderWeekday = { request: 7, work_days: 7, rest_days: 0, rest_weekdays: [], custom: true, exclude_rest: true };
    expect(applyPlan({ savedWeekday: { ...everyDay, id: null }, chosenWeekday: everyDay, lines, edits: {}, currentEnd: END, end: END }).weekday).toBeNull();
    expect(applyPlan({ savedWeekday: null, chosenWeekday: FIVE_TWO, lines, edits: {}, currentEnd: END, end: END }).weekday).toBe(FIVE_TWO);
  });

  it('a price changed by one cent near a quadrillion is a change (binary fractions cannot tell them apart)', () => {
    const lines = { a: line('999999999999999.98') };
    const edits = { a: { tarif_price: '999999999999999.99', tarif_duration: '1 00:00:00' } };
    expect(applyPlan({ savedWeekday: null, chosenWeekday: null, lines, edits, currentEnd: END, end: END }).lines).toEqual([
      { key: 'a', changes: { tarif: null, tarif_price: '999999999999999.99', tarif_duration: '1 00:00:00' } },
    ]);
  });

  const plan: ApplyPlan = { weekday: FIVE_TWO, lines: [{ key: 'a', changes: { tarif: null, tarif_price: '900', tarif_duration: '1 00:00:00' } }], end: END };
  const recorder = (failPattern: boolean) => {
    const calls: string[] = [];
    return {
      calls,
      actions: {
        saveWeekday: async () => {
          calls.push('pattern');
          if (failPattern) throw new Error('400');
        },
        updateLine: (key: string) => calls.push(`line:${key}`),
        setEnd: (end: string) => calls.push(`end:${end}`),
      },
    };
  };

  it('saves the pattern first, then the lines, then the end', async () => {
    const { calls, actions } = recorder(false);
    expect(await runApplyPlan(plan, actions)).toBe('applied');
    expect(calls).toEqual(['pattern', 'line:a', `end:${END}`]);
  });

  it('a refused pattern stops before anything else changes', async () => {
    const { calls, actions } = recorder(true);
    expect(await runApplyPlan(plan, actions)).toBe('pattern_failed');
    expect(calls).toEqual(['pattern']);
  });
});

describe('period calculator: days off with a new pattern', () => {
  const row = (date: string, weekend: boolean): PaymentScheduleDay => ({ id: 1, date, amount: '0', amount_transaction: '0', weekend, request_penalty: null });
  // Monday 7th 10:00 to Monday 14th 10:00 (Almaty), one line of 1000 a day, daily billing.
  const input: PriceInput = {
    rent_start: '2026-12-07T05:00:00Z', rent_end: '2026-12-14T05:00:00Z', transaction_schedule: true,
    inventories: [{ key: 'a', tarif_price: '1000', tarif_duration: '1 00:00:00', start_at: '2026-12-07T05:00:00Z', end_at: '2026-12-14T05:00:00Z' }],
  };
  // The saved 5/2 rests on Saturday and Sunday; the user also made Wednesday a day off.
  const rows = ['07', '08', '09', '10', '11', '12', '13', '14'].map((day) => row(`2026-12-${day}`, ['09', '12', '13'].includes(day)));

  it('the saved pattern takes the schedule as it is', () => {
    const result = periodAtEnd(input, calculatorContext(input, rows, FIVE_TWO, null));
    expect(result.rest_dates).toEqual(['2026-12-09', '2026-12-12', '2026-12-13']);
  });

  it('a new pattern keeps the user\'s own marks and decides the other days', () => {
    const sixOne = { work_days: 6, rest_days: 1, rest_weekdays: [6] };
    const result = periodAtEnd(input, calculatorContext(input, rows, FIVE_TWO, sixOne as OrderWeekday));
    expect(result.rest_dates).toEqual(['2026-12-09', '2026-12-13']);
    expect(result.work_days).toBe(result.total_days - 2);
  });
});
