import { restDuration, type PriceInput } from '../../pricing';
import type { OrderWeekday, PaymentScheduleDay } from '../types/Schedule';
import { restDatesOf } from './dayStates';

export interface OrderDays {
  weekday: OrderWeekday | null;
  schedule: PaymentScheduleDay[];
}

export const NO_ORDER_DAYS: OrderDays = Object.freeze({ weekday: null, schedule: [] }) as OrderDays;

/**
 * The price input of a daily order with its days off: the dates the schedule marks, and, when
 * the order has a pattern of its own, their seconds inside the period (services skip them).
 */
export function withDaysOff(input: PriceInput, days: OrderDays | undefined): PriceInput {
  if (!input.transaction_schedule || !days) return input;
  const withDates: PriceInput = { ...input, rest_dates: restDatesOf(days.schedule) };
  return { ...withDates, rest_duration: days.weekday?.id != null ? restDuration(withDates) : 0 };
}
