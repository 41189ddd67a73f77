import { describe, expect, it } from 'vitest';
import { priceOrder, type PriceInput } from '../../pricing';
import type { PaymentScheduleDay } from '../types/Schedule';
import { withDaysOff } from '../utils/withDaysOff';

const day = (date: string, weekend: boolean): PaymentScheduleDay => ({ id: 1, date, amount: '0', amount_transaction: '0', weekend, request_penalty: null });
// 10:00 Almaty on the 1st to 10:00 on the 3rd: three calendar days.
const input = (daily: boolean): PriceInput => ({
  rent_start: '2026-12-01T05:00:00Z',
  rent_end: '2026-12-03T05:00:00Z',
  inventories: [{ key: 'a', tarif_price: '1000', tarif_duration: '1 00:00:00', start_at: '2026-12-01T05:00:00Z', end_at: '2026-12-03T05:00:00Z' }],
  services: [{ key: 's', tarif_price: '100', tarif_duration: '01:00:00' }],
  transaction_schedule: daily,
});
const schedule = [day('2026-12-01', false), day('2026-12-02', true), day('2026-12-03', false)];

describe('days off in the price input', () => {
  it('a daily order with a pattern skips its days off for lines and services', () => {
    const priced = withDaysOff(input(true), { weekday: { id: 4, work_days: 5, rest_days: 2, rest_weekdays: [5, 6] }, schedule });
    expect(priced).toMatchObject({ rest_dates: ['2026-12-02'], rest_duration: 86400 });
    // Two rent days of 1000, and 24 service hours of 100.
    expect(Number(priceOrder(priced).priceDiscount)).toBe(2000 + 2400);
  });

  it('without a pattern of its own only the lines skip the marked days', () => {
    const priced = withDaysOff(input(true), { weekday: { id: null, work_days: 7, rest_days: 0, rest_weekdays: [] }, schedule });
    expect(priced).toMatchObject({ rest_dates: ['2026-12-02'], rest_duration: 0 });
  });

  it('an order that is not daily ignores the schedule', () => {
    expect(withDaysOff(input(false), { weekday: { id: 4, work_days: 5, rest_days: 2, rest_weekdays: [] }, schedule })).toEqual(input(false));
  });
});
