import type { PaymentScheduleDay } from '../types/Schedule';

export type DayState = 'weekend' | 'paid' | 'partial' | 'future' | 'pending' | 'overdue';

/** Lenient money: empty or non-numeric counts as 0. */
export const money = (value: unknown): number => {
  const number = typeof value === 'number' ? value : Number(String(value ?? '').trim() || 0);
  return Number.isFinite(number) ? number : 0;
};

export const isRentRow = (row: PaymentScheduleDay) => row.request_penalty == null;

export interface DaySums {
  /** Due on the rent rows. */
  due: number;
  /** Paid toward the rent rows. */
  paid: number;
  penaltyDue: number;
  penaltyPaid: number;
  /** A rent row of the date is a day off. */
  weekend: boolean;
}

export function daySums(rows: PaymentScheduleDay[]): DaySums {
  const sums: DaySums = { due: 0, paid: 0, penaltyDue: 0, penaltyPaid: 0, weekend: false };
  for (const row of rows) {
    if (isRentRow(row)) {
      sums.due += money(row.amount);
      sums.paid += money(row.amount_transaction);
      sums.weekend ||= !!row.weekend;
    } else {
      sums.penaltyDue += money(row.amount);
      sums.penaltyPaid += money(row.amount_transaction);
    }
  }
  return sums;
}

/**
 * The calendar state of a date from its rent rows (penalty rows never make a day off): a day
 * off; else paid or partly paid by what was allocated to it; else, by the date against today,
 * future, pending or overdue — an open-ended order leaves its future dates without a state.
 * Null for a date without rows.
 */
export function dayState(rows: PaymentScheduleDay[], date: string, today: string, openEnded: boolean): DayState | null {
  if (!rows.length) return null;
  const { due, paid, weekend } = daySums(rows);
  if (weekend) return 'weekend';
  if (due > 0 && paid >= due) return 'paid';
  if (paid > 0 && paid < due) return 'partial';
  if (date > today) return openEnded ? null : 'future';
  return date === today ? 'pending' : 'overdue';
}

/** The rows of each date. */
export function rowsByDate(rows: PaymentScheduleDay[]): Map<string, PaymentScheduleDay[]> {
  const byDate = new Map<string, PaymentScheduleDay[]>();
  for (const row of rows) byDate.set(row.date, [...(byDate.get(row.date) ?? []), row]);
  return byDate;
}

/** Dates marked as days off (a rent row's `weekend`), ascending. */
export const restDatesOf = (rows: PaymentScheduleDay[]): string[] =>
  [...new Set(rows.filter((row) => isRentRow(row) && row.weekend).map((row) => row.date))].sort();

/**
 * Where the money of `date` went after it became a day off: the other dates whose rows now
 * hold a payment that was allocated to `date` before. `lost` when money was allocated to the
 * date and no other date of the schedule took it.
 */
export function movedAllocations(before: PaymentScheduleDay[], after: PaymentScheduleDay[], date: string): { dates: string[]; lost: boolean } {
  const payments = new Set(before.filter((row) => row.date === date).flatMap((row) => (row.transactions ?? []).map((link) => link.transaction)));
  if (!payments.size) return { dates: [], lost: false };
  const held = (rows: PaymentScheduleDay[]) =>
    new Set(rows.filter((row) => row.date !== date).flatMap((row) => (row.transactions ?? []).filter((link) => payments.has(link.transaction)).map((link) => `${row.date}:${link.id}`)));
  const already = held(before);
  const dates = [...new Set([...held(after)].filter((entry) => !already.has(entry)).map((entry) => entry.split(':')[0]))].sort();
  return { dates, lost: dates.length === 0 };
}
