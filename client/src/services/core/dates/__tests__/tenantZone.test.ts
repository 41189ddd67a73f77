import dayjs from 'dayjs';
import generateConfig from 'rc-picker/lib/generate/dayjs';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { formatDate } from '../../formats/formatDate';
import { localToday, toLocalZone } from '../../formats/toLocalZone';
import { applyZoneOffset } from '../zoneOffset';
import { emulateDesktopEngine } from './desktopEngine';

// 23:30 on 15 December in Almaty (UTC+5); already 00:30 on the 16th by the engine's old +6.
const EVENING = Date.UTC(2026, 11, 15, 18, 30);

describe.each([
  ['in the desktop program\'s engine', true],
  ['in a current engine', false],
])('the tenant clock %s', (_name, desktop) => {
  let restore = () => {};
  beforeEach(() => {
    if (desktop) restore = emulateDesktopEngine(EVENING);
  });
  afterEach(() => {
    restore();
    restore = () => {};
    applyZoneOffset(undefined);
  });

  it.each([
    ['2026-12-15T18:30:00Z', 'DD-MM-YYYY, HH:mm', '15-12-2026, 23:30'],
    ['2026-12-15T18:30:00.000+00:00', 'DD.MM.YYYY HH:mm', '15.12.2026 23:30'],
    ['2026-12-15T23:30:00+05:00', 'HH:mm', '23:30'],
    ['2026-12-15T23:30:00', 'DD.MM.YYYY HH:mm', '15.12.2026 23:30'],
    ['2026-12-15 23:30', 'DD.MM.YYYY HH:mm', '15.12.2026 23:30'],
    ['2026-12-15', 'DD.MM.YYYY HH:mm', '15.12.2026 00:00'],
    [EVENING, 'DD.MM.YYYY HH:mm', '15.12.2026 23:30'],
    ['2026-12-15T18:30:00Z', 'DD-MM-YYYYTHH:mmZ', '15-12-2026T23:30+05:00'],
  ])('formatDate(%j, %j) → %j', (value, pattern, expected) => {
    expect(formatDate(value, pattern)).toBe(expected);
  });

  it('keeps the moment through conversions, day starts and ends', () => {
    const local = toLocalZone('2026-12-15T18:30:00Z');
    expect(local.isValid()).toBe(true);
    expect(local.toISOString()).toBe('2026-12-15T18:30:00.000Z');
    expect(local.valueOf()).toBe(EVENING);
    expect(local.utcOffset()).toBe(300);
    expect(local.format()).toBe('2026-12-15T23:30:00+05:00');
    expect(local.startOf('day').toISOString()).toBe('2026-12-14T19:00:00.000Z');
    expect(local.endOf('day').toISOString()).toBe('2026-12-15T18:59:59.999Z');
    expect(local.startOf('month').format('YYYY-MM-DD HH:mm')).toBe('2026-12-01 00:00');
    expect(local.add(1, 'hour').format('DD HH:mm')).toBe('16 00:30');
    expect(local.add(1, 'day').diff(local, 'day')).toBe(1);
    expect(local.isSame(dayjs(EVENING))).toBe(true);
    expect(dayjs.tz('2026-12-15T23:30:00').valueOf()).toBe(EVENING);
    expect(dayjs(EVENING).tz().locale('en').format('D MMM HH:mm')).toBe('15 Dec 23:30');
  });

  it('knows today on the tenant clock and gives the pickers that clock for now', () => {
    const now = dayjs(desktop ? EVENING : undefined);
    expect(localToday()).toBe(toLocalZone(now).format('YYYY-MM-DD'));
    const pickerNow = generateConfig.getNow();
    expect(pickerNow.isValid()).toBe(true);
    expect(pickerNow.format('YYYY-MM-DD HH:mm')).toBe(toLocalZone(now).format('YYYY-MM-DD HH:mm'));
    if (desktop) expect(localToday()).toBe('2026-12-15');
    // A day picked on the grid (the picker sets the fields of its "now") is that tenant day.
    const picked = generateConfig.setDate(generateConfig.setMonth(generateConfig.setYear(pickerNow, 2026), 1), 28);
    expect(picked.startOf('day').toISOString()).toBe('2026-02-27T19:00:00.000Z');
  });

  it('places the schedule\'s bookings on the tenant clock', async () => {
    // Loaded inside the engine, as the program loads it.
    vi.resetModules();
    const { localDayAndMinute, parseMoment } = await import('../../../../catalog/utils/localClock');
    const zone = await import('../zoneOffset');
    expect(parseMoment('2026-12-16')).toBe(Date.UTC(2026, 11, 15, 19));
    expect(parseMoment('2026-12-15T23:30:00')).toBe(EVENING);
    expect(localDayAndMinute(EVENING)).toEqual({ day: Math.floor(Date.UTC(2026, 11, 15) / 86400000), minute: 23 * 60 + 30 });
    zone.applyZoneOffset(360);
    expect(parseMoment('2026-12-16')).toBe(Date.UTC(2026, 11, 15, 18));
  });

  it('follows the offset the service hands over, and only a valid one', () => {
    applyZoneOffset(360);
    expect(formatDate('2026-12-15T18:30:00Z', 'DD HH:mm')).toBe('16 00:30');
    expect(dayjs.tz('2026-12-16T00:30').toISOString()).toBe('2026-12-15T18:30:00.000Z');
    for (const invalid of [null, '360', 5.5, 100000]) {
      applyZoneOffset(invalid);
      expect(toLocalZone(EVENING).utcOffset()).toBe(300);
    }
  });
});
