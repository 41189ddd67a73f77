import { describe, expect, it } from 'vitest';
import type { ScheduleBooking } from '../types/Schedule';
import { dayFractions } from '../utils/dayFractions';
import { periodFrom } from '../utils/schedulePeriod';

const booking = (id: number, rent_start: string, rent_end: string, extra: Partial<ScheduleBooking> = {}): ScheduleBooking => ({
  id,
  request_id: id,
  request_status: 2,
  client: null,
  rent_start,
  rent_end,
  ...extra,
});

/** Day index -> [booking id, from, to] with fractions rounded to 4 places. */
const painted = (days: ReturnType<typeof dayFractions>) =>
  Object.fromEntries(days.map((parts, i) => [i, parts.map((p) => [p.booking.id, Number(p.from.toFixed(4)), Number(p.to.toFixed(4))])]).filter(([, parts]) => (parts as unknown[]).length > 0));

describe('phone day strip (Almaty days)', () => {
  const period = periodFrom('2024-03-01', 4);

  it.each([
    ['a booking inside one day paints its hours', [booking(1, '2024-03-02T06:00:00+05:00', '2024-03-02T18:00:00+05:00')], { 1: [[1, 0.25, 0.75]] }],
    [
      'a booking over midnight paints the end of one day and the start of the next',
      [booking(1, '2024-03-01T18:00:00+05:00', '2024-03-02T06:00:00+05:00')],
      { 0: [[1, 0.75, 1]], 1: [[1, 0, 0.25]] },
    ],
    ['UTC moments are placed on the Almaty clock', [booking(1, '2024-03-01T19:00:00Z', '2024-03-02T01:00:00Z')], { 1: [[1, 0, 0.25]] }],
    [
      'a booking from before the period to after it covers every day whole',
      [booking(1, '2024-02-20T10:00:00+05:00', '2024-03-10T10:00:00+05:00')],
      { 0: [[1, 0, 1]], 1: [[1, 0, 1]], 2: [[1, 0, 1]], 3: [[1, 0, 1]] },
    ],
    [
      'two bookings on one day both paint; a request paints nothing',
      [
        booking(1, '2024-03-03T00:00:00+05:00', '2024-03-03T06:00:00+05:00'),
        booking(2, '2024-03-03T12:00:00+05:00', '2024-03-03T13:12:00+05:00'),
        booking(3, '2024-03-03T06:00:00+05:00', '2024-03-03T12:00:00+05:00', { request_status: 0 }),
      ],
      { 2: [[1, 0, 0.25], [2, 0.5, 0.55]] },
    ],
    [
      'a returned auto-renewing order ends at its actual end',
      [booking(1, '2024-03-01T00:00:00+05:00', '2024-03-01T06:00:00+05:00', { request_autorenewal: true, fact_end_at: '2024-03-01T12:00:00+05:00' })],
      { 0: [[1, 0, 0.5]] },
    ],
    ['an end at midnight does not touch the next day', [booking(1, '2024-03-01T12:00:00+05:00', '2024-03-02T00:00:00+05:00')], { 0: [[1, 0.5, 1]] }],
    ['an unreadable or reversed booking paints nothing', [booking(1, 'soon', '2024-03-02T00:00:00+05:00'), booking(2, '2024-03-02T10:00:00+05:00', '2024-03-02T09:00:00+05:00')], {}],
  ])('%s', (_name, bookings, expected) => {
    expect(painted(dayFractions(bookings, period))).toEqual(expected);
  });

  it('gives one entry per day of the period', () => {
    expect(dayFractions([], periodFrom('2024-01-01', 366))).toHaveLength(366);
  });
});
