import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { emulateDesktopEngine } from '../../../services/core/dates/__tests__/desktopEngine';
import { fromPickerValue, toPickerValue } from '../utils/localMoments';

describe('period moments through the pickers in the desktop program\'s engine', () => {
  let restore = () => {};
  beforeEach(() => {
    restore = emulateDesktopEngine(Date.UTC(2026, 11, 15, 18, 30));
  });
  afterEach(() => restore());

  it.each([
    ['2026-12-15T18:30:00Z', '15-12-2026 23:30', '2026-12-15T18:30:00.000Z'],
    ['2026-12-16T05:00:00.000Z', '16-12-2026 10:00', '2026-12-16T05:00:00.000Z'],
    ['2026-12-16T10:00:00+05:00', '16-12-2026 10:00', '2026-12-16T05:00:00.000Z'],
  ])('%s shows as %s and is saved back as %s', (stored, shown, saved) => {
    const value = toPickerValue(stored);
    expect(value?.format('DD-MM-YYYY HH:mm')).toBe(shown);
    expect(fromPickerValue(value)).toBe(saved);
  });

  it('a typed moment is read on the service clock', () => {
    const typed = toPickerValue('2026-12-15T18:30:00Z')!.year(2027).month(0).date(30).hour(11).minute(0);
    expect(fromPickerValue(typed)).toBe('2027-01-30T06:00:00.000Z');
  });
});
