import type { Money } from '../../orders/types/Order';

/** A day of the payment schedule a penalty is spread over. */
export interface PenaltySchedule {
  id?: number;
  /** "YYYY-MM-DD". */
  date: string;
  amount: Money;
}

/** A penalty of an order (`v1/crm/requests/penalties`); `request_inventory` is null for the whole order. */
export interface OrderPenalty {
  id: number;
  request: number;
  request_inventory: number | null;
  amount: Money;
  reason?: string | null;
  created_at?: string | null;
  schedules?: PenaltySchedule[];
}

/** An automatic penalty option of the tenant (`penalty_options`). */
export interface PenaltyOption {
  name: string;
  duration: string;
  value?: unknown;
}

/** What a penalty is written with. */
export interface PenaltyBody {
  request: number;
  request_inventory?: number | null;
  amount: string;
  reason: string;
  schedules?: { id?: number; date: string; amount: string }[];
}
