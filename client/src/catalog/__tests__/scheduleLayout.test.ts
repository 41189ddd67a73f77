import { describe, expect, it } from 'vitest';
import { parseMoment } from '../utils/localClock';
import { barGeometry, nowLineLeft } from '../utils/barGeometry';
import { placeBookings } from '../utils/scheduleBookings';
import { assignLanes, laneHeight, laneTop } from '../utils/scheduleLanes';
import { periodFrom, resolvePeriod, scheduleAddressQuery } from '../utils/schedulePeriod';
import { dayBackground, scheduleDays, weekTile } from '../utils/scheduleDays';
import { blockRange } from '../hooks/useScrollBlocks';
import type { ScheduleBooking } from '../types/Schedule';

const TODAY = '2024-05-17';

describe('schedule period', () => {
  it.each([
    ['both days', { start_at: '2024-03-01', end_at: '2024-03-31' }, ['2024-03-01', '2024-03-31', 31]],
    ['reversed days are swapped', { start_at: '2024-03-31', end_at: '2024-03-01' }, ['2024-03-01', '2024-03-31', 31]],
    ['one day', { start_at: '2024-03-05', end_at: '2024-03-05' }, ['2024-03-05', '2024-03-05', 1]],
    ['two years are cut to 366 days', { start_at: '2024-01-01', end_at: '2025-12-31' }, ['2024-01-01', '2024-12-31', 366]],
    ['a month when a day is invalid', { start_at: '2024-02-30', end_at: '2024-03-01', month: '2024-02' }, ['2024-02-01', '2024-02-29', 29]],
    ['the current month without anything', {}, ['2024-05-01', '2024-05-31', 31]],
    ['the current month for a bad month', { month: '2024-13' }, ['2024-05-01', '2024-05-31', 31]],
    ['only one day given', { start_at: '2024-03-05' }, ['2024-05-01', '2024-05-31', 31]],
  ])('%s', (_name, query, [start, end, days]) => {
    expect(resolvePeriod(query, TODAY)).toEqual({ start, end, days });
  });

  it('the address query drops empty values, the month, and the period when it is the current month', () => {
    const current = resolvePeriod({}, TODAY);
    expect(scheduleAddressQuery({ search: '', category: 3, month: '2024-05', rental_point: null }, current, TODAY)).toEqual({ category: '3' });
    const march = resolvePeriod({ month: '2024-03' }, TODAY);
    expect(scheduleAddressQuery({ search: 'cam' }, march, TODAY)).toEqual({ search: 'cam', start_at: '2024-03-01', end_at: '2024-03-31' });
  });
});

describe('lanes', () => {
  it.each([
    ['none overlap', [[0, 1], [1, 2], [2, 3]], [0, 0, 0], 1],
    ['three mutually overlapping', [[0, 3], [1, 4], [2, 5]], [0, 1, 2], 3],
    ['a later booking reuses the first free lane', [[0, 2], [1, 3], [2, 4]], [0, 1, 0], 2],
    ['lanes follow start order, not list order', [[5, 6], [0, 10]], [1, 0], 2],
  ])('%s', (_name, spans, lanes, count) => {
    expect(assignLanes(spans.map(([start, end]) => ({ start, end })))).toEqual({ lanes, count });
  });

  it.each([
    [1, 40],
    [2, 18],
    [3, 32 / 3],
    [4, 10],
    [6, 10],
  ])('%i lanes are %f px high', (count, height) => {
    expect(laneHeight(count)).toBeCloseTo(height, 5);
  });

  it('lanes stack 4 px apart from 4 px below the row top', () => {
    expect([0, 1, 2].map((i) => laneTop(i, 32 / 3))).toEqual([4, 4 + 32 / 3 + 4, 4 + 2 * (32 / 3 + 4)]);
  });
});

describe('moments on the Almaty clock', () => {
  it.each([
    ['a zone is kept', '2024-03-01T10:00:00+05:00', '2024-03-01T05:00:00.000Z'],
    ['UTC', '2024-03-01T10:00:00Z', '2024-03-01T10:00:00.000Z'],
    ['zone-less text is Almaty time', '2024-03-01 10:00:00', '2024-03-01T05:00:00.000Z'],
    ['a bare day is the Almaty midnight', '2024-03-01', '2024-02-29T19:00:00.000Z'],
    // The service reads zone-less text at its one fixed offset, whatever the date: so do we.
    ['dates before 2024 keep the service\'s offset', '2023-06-01 06:00', '2023-06-01T01:00:00.000Z'],
  ])('%s', (_name, text, iso) => {
    expect(new Date(parseMoment(text)).toISOString()).toBe(iso);
  });

  it('unreadable text is no moment', () => {
    expect(parseMoment('soon')).toBeNaN();
    expect(parseMoment(null)).toBeNaN();
  });
});

describe('bar geometry (Almaty time)', () => {
  const march = periodFrom('2024-03-01', 31);
  const bar = (start: string, end: string) => barGeometry(march, parseMoment(start), parseMoment(end));

  it.each([
    ['from 22:00 the day before to 06:00 of the first day', '2024-02-29T22:00:00+05:00', '2024-03-01T06:00:00+05:00', 0, 0.25 * 56],
    ['one minute is drawn 0.08 day wide', '2024-03-10T12:00:00+05:00', '2024-03-10T12:01:00+05:00', 9.5 * 56, 0.08 * 56],
    ['a UTC moment lands on the Almaty day', '2024-03-01T19:00:00Z', '2024-03-03T07:00:00Z', 56, 1.5 * 56],
    ['zone-less text is Almaty wall-clock time', '2024-03-02 00:00:00', '2024-03-04 12:00:00', 56, 2.5 * 56],
    ['running past the last day stops at it', '2024-03-30T00:00:00+05:00', '2024-04-10T00:00:00+05:00', 29 * 56, (31 - 29 - 1 / 1440) * 56],
  ])('%s', (_name, start, end, left, width) => {
    const geometry = bar(start, end)!;
    expect(geometry.left).toBeCloseTo(left, 6);
    expect(geometry.width).toBeCloseTo(width, 6);
  });

  it.each([
    ['before the period', '2024-02-01T00:00:00+05:00', '2024-02-20T00:00:00+05:00'],
    ['after the period', '2024-04-01T00:00:00+05:00', '2024-04-03T00:00:00+05:00'],
  ])('a booking wholly %s is skipped', (_name, start, end) => {
    expect(bar(start, end)).toBeNull();
  });

  it('the now line is drawn only while today is shown', () => {
    expect(nowLineLeft(march, parseMoment('2024-03-02T06:00:00+05:00'), 240)).toBeCloseTo(240 + 1.25 * 56, 6);
    expect(nowLineLeft(march, parseMoment('2024-04-02T06:00:00+05:00'), 240)).toBeNull();
  });
});

describe('bookings of a row', () => {
  const booking = (id: number, status: number, start: string, end: string, extra: Partial<ScheduleBooking> = {}): ScheduleBooking => ({
    id, request_id: id, request_status: status, client: { id: 1, name: 'A' }, rent_start: start, rent_end: end, ...extra,
  });
  const march = periodFrom('2024-03-01', 31);

  it('requests are not drawn; overlapping bookings share the row in lanes', () => {
    const placed = placeBookings(
      [
        booking(1, 0, '2024-03-01T10:00:00+05:00', '2024-03-05T10:00:00+05:00'),
        booking(2, 1, '2024-03-02T10:00:00+05:00', '2024-03-04T10:00:00+05:00'),
        booking(3, 2, '2024-03-03T10:00:00+05:00', '2024-03-06T10:00:00+05:00'),
      ],
      march,
    );
    expect(placed.map((entry) => [entry.booking.id, entry.top, entry.height])).toEqual([
      [2, 4, 18],
      [3, 26, 18],
    ]);
  });

  it('an auto-renewing order that was returned ends at its actual end', () => {
    const [entry] = placeBookings(
      [booking(4, 4, '2024-03-01T00:00:00+05:00', '2024-03-02T00:00:00+05:00', { request_autorenewal: true, fact_end_at: '2024-03-05T00:00:00+05:00' })],
      march,
    );
    expect(entry.bar.width).toBeCloseTo(4 * 56, 6);
  });
});

describe('grid drawing', () => {
  const rows = { count: 100, size: 480, start: 48 };
  it.each([
    ['the top: the first view plus one block below', 0, 900, { first: 0, last: 2 }],
    ['the middle: one block beyond each side', 4848, 900, { first: 9, last: 12 }],
    ['the end is clamped', 48000, 900, { first: 98, last: 99 }],
    ['a view not yet measured still draws the first block', 0, 0, { first: 0, last: 0 }],
  ])('%s', (_name, offset, view, range) => {
    expect(blockRange(offset, view, rows, 1)).toEqual(range);
  });

  it('no rows draw no blocks', () => {
    expect(blockRange(0, 900, { count: 0, size: 480, start: 48 }, 1)).toEqual({ first: 0, last: -1 });
  });

  it('the week picture has a day line left of each day and shades Saturday and Sunday', () => {
    const bytes = Uint8Array.from(atob(weekTile(56).split(',')[1]), (c) => c.charCodeAt(0));
    const view = new DataView(bytes.buffer);
    expect([bytes[0], bytes[1]]).toEqual([0x42, 0x4d]);
    expect(view.getInt32(18, true)).toBe(7 * 56);
    const pixel = (x: number) => bytes[view.getUint32(10, true) + x * 3];
    expect([pixel(0), pixel(1), pixel(56), pixel(57), pixel(111), pixel(112), pixel(113), pixel(391)]).toEqual([0xf0, 0xfa, 0xf0, 0xfa, 0xfa, 0xf0, 0xff, 0xff]);
  });

  it.each([
    ['a Wednesday start puts the tile three days in', '2024-05-01', 240 + 3 * 56],
    ['a Saturday start puts it at the first day', '2024-05-04', 240],
    ['a Sunday start: the Saturday before is six days on, repeated', '2024-05-05', 240 + 6 * 56],
  ])('%s', (_name, start, left) => {
    expect(dayBackground(scheduleDays(periodFrom(start, 3), start), 240, 56).backgroundPosition).toBe(`${left}px 0`);
  });
});
