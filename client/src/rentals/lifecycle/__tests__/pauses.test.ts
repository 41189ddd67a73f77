import { describe, expect, it } from 'vitest';
import type { OrderPause } from '../types/Lifecycle';
import { pauseBars, pauseLength } from '../utils/pauseGeometry';

const at = (hour: number) => new Date(Date.UTC(2026, 11, 1, 0, 0, 0) + hour * 3600_000).toISOString();
const pause = (id: number, from: number, to: number | null): OrderPause => ({ id, start_at: at(from), end_at: to === null ? null : at(to) });
const planned = { rent_start: at(0), rent_end: at(100) };

describe('pauses on the rental timeline', () => {
  it.each<[string, Record<string, string | null>, OrderPause, number, { left: number; width: number }]>([
    ['a pause inside the planned period', planned, pause(1, 10, 30), 50, { left: 10, width: 20 }],
    ['a running pause reaches now', planned, pause(1, 40, null), 55, { left: 40, width: 15 }],
    ['actual dates win over planned ones', { ...planned, rent_fact_start: at(20), rent_fact_end: at(70) }, pause(1, 45, 70), 0, { left: 50, width: 50 }],
    ['a pause shorter than 1 % is drawn 1 % wide', planned, pause(1, 10, 10.2), 0, { left: 10, width: 1 }],
    ['a pause past the planned end stays on the timeline', planned, pause(1, 90, 130), 0, { left: 90, width: 10 }],
    ['a pause starting after the end sits at the end', planned, pause(1, 150, 160), 0, { left: 99, width: 1 }],
    ['a pause before the start sits at the start', planned, pause(1, -10, 5), 0, { left: 0, width: 5 }],
    ['a rental of no length', { rent_start: at(5), rent_end: at(5) }, pause(1, 5, 6), 0, { left: 0, width: 1 }],
    ['a rental ending before it starts', { rent_start: at(5), rent_end: at(1) }, pause(1, 2, 3), 0, { left: 0, width: 1 }],
    ['a rental without dates', { rent_start: null, rent_end: null }, pause(1, 2, 3), 0, { left: 0, width: 1 }],
  ])('%s', (_name, span, value, nowHour, expected) => {
    const [bar] = pauseBars(span, [value], Date.parse(at(nowHour)));
    expect(bar.left).toBeCloseTo(expected.left, 6);
    expect(bar.width).toBeCloseTo(expected.width, 6);
    expect(Number.isFinite(bar.left) && Number.isFinite(bar.width)).toBe(true);
  });
});

describe('pause lengths', () => {
  const start = '2026-12-01T10:00:00Z';
  const plus = (seconds: number) => new Date(Date.parse(start) + seconds * 1000).toISOString();
  it.each([
    [0, 'seconds', '0'],
    [59, 'seconds', '59'],
    [60, 'minutes', '1'],
    [3599, 'minutes', '59'],
    [3600, 'hours', '1.0'],
    [5400, 'hours', '1.5'],
    [3600 * 26 + 1000, 'hours', '26.3'],
    [-30, 'seconds', '0'],
  ])('%i s is shown in %s as %s', (seconds, unit, value) => expect(pauseLength(start, plus(seconds), 0)).toEqual({ unit, value }));

  it('a running pause counts up to now', () => expect(pauseLength(start, null, Date.parse(plus(125)))).toEqual({ unit: 'minutes', value: '2' }));
});
