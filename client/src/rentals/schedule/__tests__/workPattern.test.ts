import { describe, expect, it } from 'vitest';
import { patternBadge, readPattern, twoWeekView, writePattern, type PatternChoice } from '../utils/workPattern';

describe('work pattern', () => {
  // [stored work, rest, rest weekdays] → the pattern read, its badge, and the record it is written back as.
  const presets: [string, [number, number, number[]], PatternChoice, string | null, boolean][] = [
    ['2/2', [2, 2, []], { kind: '2/2' }, '2/2', false],
    ['5/2', [5, 2, [5, 6]], { kind: '5/2' }, '5/2', true],
    ['6/1', [6, 1, [6]], { kind: '6/1' }, '6/1', true],
    ['a cycle', [3, 1, []], { kind: 'cycle', work: 3, rest: 1 }, '3/1', true],
    ['a long cycle', [15, 15, []], { kind: 'cycle', work: 15, rest: 15 }, '15/15', true],
    ['every day', [7, 0, []], { kind: 'custom', restWeekdays: [] }, '7/0', true],
    ['custom weekdays', [5, 2, [0, 3]], { kind: 'custom', restWeekdays: [0, 3] }, null, true],
    ['one rest weekday other than Sunday', [6, 1, [2]], { kind: 'custom', restWeekdays: [2] }, null, true],
  ];
  it.each(presets)('%s is read, shown and written back as stored', (_name, [work, rest, weekdays], choice, badge, custom) => {
    const read = readPattern({ work_days: work, rest_days: rest, rest_weekdays: weekdays });
    expect(read).toEqual(choice);
    expect(patternBadge(read)).toBe(badge);
    expect(writePattern(read, 9)).toEqual({ request: 9, work_days: work, rest_days: rest, rest_weekdays: weekdays, custom, exclude_rest: true });
  });

  it.each([
    ['a week without listed rest weekdays rests on its last days', { work_days: 5, rest_days: 2, rest_weekdays: [] }, { kind: 'custom', restWeekdays: [5, 6] }],
    ['rest weekdays are sorted and repeats dropped', { work_days: 4, rest_days: 3, rest_weekdays: [6, 1, 6, 9, 0] }, { kind: 'custom', restWeekdays: [0, 1, 6] }],
    ['the default record of an order without one', { work_days: 7, rest_days: 0, rest_weekdays: [] }, { kind: 'custom', restWeekdays: [] }],
    ['no record', null, { kind: 'custom', restWeekdays: [] }],
  ] as const)('%s', (_name, stored, choice) => {
    expect(readPattern(stored as never)).toEqual(choice);
  });

  it('a custom pattern is written as its rest weekdays, keeping at least one working day', () => {
    expect(writePattern({ kind: 'custom', restWeekdays: [6, 2, 2] }, 1)).toMatchObject({ work_days: 5, rest_days: 2, rest_weekdays: [2, 6] });
    expect(writePattern({ kind: 'custom', restWeekdays: [0, 1, 2, 3, 4, 5, 6] }, 1)).toMatchObject({ work_days: 1, rest_days: 6 });
    expect(writePattern({ kind: 'cycle', work: 0, rest: 3 }, 1)).toMatchObject({ work_days: 1, rest_days: 3, rest_weekdays: [] });
  });

  it('the two-week view of a cycle counts from the rental start, before it too', () => {
    // 2026-12-16 is a Wednesday: the view starts on Monday 14th.
    const [a, b] = twoWeekView('2026-12-16T10:00:00+05:00', 2);
    expect(a[0].date).toBe('2026-12-14');
    expect(b[6].date).toBe('2026-12-27');
    const marks = (days: { working: boolean }[]) => days.map((day) => (day.working ? 'W' : '-')).join('');
    expect(marks(a) + marks(b)).toBe('--WW--WW--WW--');
    expect(marks(twoWeekView('2026-12-14', 3).flat())).toBe('WWW---WWW---WW');
  });

  it('counts from the start day on the tenant clock, not from the day of the stored UTC moment', () => {
    // 00:30 on Wednesday 16th in Almaty is still Tuesday 15th in UTC.
    const [a] = twoWeekView('2026-12-15T19:30:00Z', 2);
    expect(a.map((day) => (day.working ? 'W' : '-')).join('')).toBe('--WW--W');
  });
});
