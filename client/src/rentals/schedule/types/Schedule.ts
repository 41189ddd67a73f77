import type { Money } from '../../orders/types/Order';

/** An allocation of a payment to a schedule row. */
export interface ScheduleAllocation {
  /** Link id. */
  id: number;
  transaction: number;
  amount: Money;
}

/** A row of a daily order's payment schedule (`v1/crm/requests/schedules`). */
export interface PaymentScheduleDay {
  id: number;
  request?: number;
  /** "YYYY-MM-DD". */
  date: string;
  /** Due for that day. */
  amount: Money;
  /** Paid toward it. */
  amount_transaction: Money;
  /** A day off. */
  weekend: boolean;
  /** Null for a rent day; the penalty's id for a penalty share. */
  request_penalty: number | null;
  transactions?: ScheduleAllocation[];
}

/** The work pattern of a daily order (`<id>/weekday/`); weekdays Monday = 0 … Sunday = 6. */
export interface OrderWeekday {
  id?: number | null;
  request?: number;
  work_days: number;
  rest_days: number;
  rest_weekdays: number[];
  custom?: boolean;
  exclude_rest?: boolean;
}
