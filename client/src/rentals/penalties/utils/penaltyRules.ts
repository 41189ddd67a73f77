import dayjs from 'dayjs';
import { toLocalZone } from '../../../services/core/formats';
import { type Decimal, maxOf, minOf, ZERO } from '../../pricing/utils/decimal';
import { money } from '../../pricing/utils/money';
import type { PaymentScheduleDay } from '../../schedule/types/Schedule';
import type { PenaltyOption } from '../types/Penalty';

/** The option value that means no automatic penalty. */
export const NO_PENALTY_OPTION = '0';

/** A calendar longer than this is cut short (an open-ended order has no end of its own). */
const MAX_CALENDAR_DAYS = 366;

const linked = (penaltyId: number, rows: readonly PaymentScheduleDay[]) => rows.filter((row) => row.request_penalty === penaltyId);

/** What has been paid toward a penalty, from the schedule rows linked to it. */
export function penaltyPaid(penaltyId: number, rows: readonly PaymentScheduleDay[]): Decimal {
  let paid = ZERO;
  for (const row of linked(penaltyId, rows)) paid += maxOf(minOf(money(row.amount), money(row.amount_transaction)), ZERO);
  return paid;
}

/** The penalty's days that already took money, each with the amount it keeps. */
export function paidPenaltyDays(penaltyId: number | null, rows: readonly PaymentScheduleDay[]): Map<string, Decimal> {
  if (penaltyId === null) return new Map();
  return new Map(linked(penaltyId, rows).filter((row) => money(row.amount_transaction) > ZERO).map((row) => [row.date, money(row.amount)]));
}

/** The days of the rental period on the tenant's clock; an order without an end runs to today. */
export function rentalDays(start: string | null | undefined, end: string | null | undefined, today: string): string[] {
  if (!start) return [];
  const first = toLocalZone(start).format('YYYY-MM-DD');
  const last = end ? toLocalZone(end).format('YYYY-MM-DD') : today;
  const days: string[] = [];
  for (let day = dayjs(first); days.length < MAX_CALENDAR_DAYS && day.format('YYYY-MM-DD') <= last; day = day.add(1, 'day')) {
    days.push(day.format('YYYY-MM-DD'));
  }
  return days;
}

/** Users other than superusers may switch the automatic penalty only when the tenant allows it. */
export function autoSwitchLocked(readOnly: boolean, superuser: boolean, managerAccess: unknown): boolean {
  return readOnly || (!superuser && managerAccess !== true);
}

/** The tenant's options, skipping malformed entries. */
export function penaltyOptions(value: unknown): PenaltyOption[] {
  if (!Array.isArray(value)) return [];
  return value.filter((option): option is PenaltyOption => !!option && typeof option === 'object' && typeof option.duration === 'string');
}

/** The chosen option's record, if it is one of the tenant's (the "none" option is not). */
export function chosenOption(options: readonly PenaltyOption[], duration: string | null | undefined): PenaltyOption | null {
  if (!duration || duration === NO_PENALTY_OPTION) return null;
  return options.find((option) => option.duration === duration) ?? { name: duration, duration };
}
