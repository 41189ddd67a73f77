import dayjs from 'dayjs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { formatDate, toLocalZone } from '..';
import { LOCAL_ZONE, localToday } from '../toLocalZone';

afterEach(() => vi.restoreAllMocks());

// The desktop program's engine writes U+202F before AM/PM in toLocaleString and cannot parse
// that text back; zone conversion must not depend on reading it.
describe('dates where the engine cannot read its own locale text', () => {
  it.each([
    ['2024-03-01T10:00:00Z', 'DD-MM-YYYY, HH:mm', '01-03-2024, 15:00'],
    ['2024-12-31T20:00:00.000Z', 'DD.MM.YYYY', '01.01.2025'],
    ['2024-03-01T10:00:00', 'HH:mm', '10:00'],
  ])('formatDate(%j, %j) → %j', (value, pattern, expected) => {
    vi.spyOn(Date.prototype, 'toLocaleString').mockReturnValue('12/15/2026, 4:00:00\u202fPM?');
    expect(formatDate(value, pattern)).toBe(expected);
  });

  it('keeps the moment and shows the zone offset', () => {
    vi.spyOn(Date.prototype, 'toLocaleString').mockReturnValue('unreadable');
    const local = toLocalZone(new Date(Date.UTC(2025, 0, 1, 0, 0)));
    expect(local.format('DD-MM-YYYYTHH:mmZ')).toBe('01-01-2025T05:00+05:00');
    expect(local.valueOf()).toBe(Date.UTC(2025, 0, 1, 0, 0));
    expect(localToday()).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    // Screens that call dayjs' .tz() themselves get the same conversion.
    expect(dayjs('2024-06-30T20:30:00Z').tz(LOCAL_ZONE).format('YYYY-MM-DD HH:mm')).toBe('2024-07-01 01:30');
    expect(dayjs('2024-06-30T20:30:00Z').tz(LOCAL_ZONE).endOf('day').toISOString()).toBe('2024-07-01T18:59:59.999Z');
  });
});
