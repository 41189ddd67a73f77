import dayjs from 'dayjs';
import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import type { OrderWeekday } from '../types/Schedule';

/** The pattern as the dialog edits it. */
export type PatternChoice =
  | { kind: '2/2' | '5/2' | '6/1' }
  | { kind: 'cycle'; work: number; rest: number }
  /** Working every day but the rest weekdays (Monday = 0 … Sunday = 6). */
  | { kind: 'custom'; restWeekdays: number[] };

const WEEK = [0, 1, 2, 3, 4, 5, 6];

const count = (value: unknown) => {
  const number = Math.trunc(Number(value));
  return Number.isFinite(number) && number > 0 ? number : 0;
};

const weekdaysOf = (values: unknown): number[] =>
  [...new Set((Array.isArray(values) ? values : []).map(Number).filter((day) => Number.isInteger(day) && day >= 0 && day <= 6))].sort((a, b) => a - b);

const same = (a: number[], b: number[]) => a.length === b.length && a.every((day, index) => day === b[index]);

/** Which pattern a stored weekday record holds. */
export function readPattern(weekday: Pick<OrderWeekday, 'work_days' | 'rest_days' | 'rest_weekdays'> | null | undefined): PatternChoice {
  const work = count(weekday?.work_days);
  const rest = count(weekday?.rest_days);
  const restWeekdays = weekdaysOf(weekday?.rest_weekdays);
  if (!restWeekdays.length && work === 2 && rest === 2) return { kind: '2/2' };
  if (!restWeekdays.length && work > 0 && rest > 0 && work + rest !== 7) return { kind: 'cycle', work, rest };
  if (work === 5 && rest === 2 && same(restWeekdays, [5, 6])) return { kind: '5/2' };
  if (work === 6 && rest === 1 && same(restWeekdays, [6])) return { kind: '6/1' };
  // A week without listed rest weekdays rests on its last days.
  if (!restWeekdays.length && work + rest === 7) return { kind: 'custom', restWeekdays: WEEK.slice(7 - rest) };
  return { kind: 'custom', restWeekdays };
}

/** The weekday record a chosen pattern is saved as. */
export function writePattern(choice: PatternChoice, orderId: number): OrderWeekday {
  const body = (work_days: number, rest_days: number, rest_weekdays: number[], custom = true): OrderWeekday => ({
    request: orderId, work_days, rest_days, rest_weekdays, custom, exclude_rest: true,
  });
  switch (choice.kind) {
    case '2/2':
      return body(2, 2, [], false);
    case '5/2':
      return body(5, 2, [5, 6]);
    case '6/1':
      return body(6, 1, [6]);
    case 'cycle':
      return body(Math.max(count(choice.work), 1), count(choice.rest), []);
    case 'custom': {
      const rest = weekdaysOf(choice.restWeekdays);
      // At least one working day: a week of rest only is not a pattern.
      const kept = rest.length === 7 ? rest.slice(0, 6) : rest;
      return body(7 - kept.length, kept.length, kept);
    }
  }
}

/** The badge of a pattern ("5/2", "3/1", "7/0"), or null when it is shown as its working weekdays. */
export function patternBadge(choice: PatternChoice): string | null {
  if (choice.kind === 'cycle') return `${choice.work}/${choice.rest}`;
  if (choice.kind !== 'custom') return choice.kind;
  return choice.restWeekdays.length === 0 ? '7/0' : null;
}

/** Working weekdays of a custom pattern (Monday = 0). */
export const workingWeekdays = (choice: Extract<PatternChoice, { kind: 'custom' }>): number[] =>
  WEEK.filter((day) => !choice.restWeekdays.includes(day));

/** Working days of a 2/2 pattern or a cycle (2/2 is a cycle of two). */
export const cycleWorkDays = (choice: PatternChoice): number | null =>
  choice.kind === '2/2' ? 2 : choice.kind === 'cycle' ? Math.max(count(choice.work), 1) : null;

export interface CycleDay {
  /** "YYYY-MM-DD". */
  date: string;
  working: boolean;
}

/**
 * Two weeks (Monday to Sunday, from the week of the rental start) of a cycle of `workDays`
 * working days: a day works when its distance from the start, modulo twice the working days,
 * is below the working days.
 */
export function twoWeekView(rentStartDate: string, workDays: number): [CycleDay[], CycleDay[]] {
  // The start's own day on the tenant's clock (a stored start is a UTC moment).
  const start = dayjs(toLocalZone(rentStartDate).format('YYYY-MM-DD'));
  const monday = start.subtract((start.day() + 6) % 7, 'day');
  const period = 2 * Math.max(workDays, 1);
  const days = Array.from({ length: 14 }, (_, index): CycleDay => {
    const date = monday.add(index, 'day');
    const distance = date.diff(start, 'day');
    return { date: date.format('YYYY-MM-DD'), working: ((distance % period) + period) % period < workDays };
  });
  return [days.slice(0, 7), days.slice(7)];
}
