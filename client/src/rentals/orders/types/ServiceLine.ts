import type { Money } from './Order';

/** A service line of an order (`v1/crm/requests/services`). */
export interface ServiceLine {
  /** The line id; null on a line not saved yet. */
  id: number | null;
  request?: number;
  service: number | null;
  /** The order line the service's revenue is credited to. */
  request_inventory?: number | null;
  tarif?: number | null;
  tarif_price: Money;
  tarif_duration: string | null;
  one_time_payment?: boolean;
  start_at: string | null;
  end_at: string | null;
  /** Staff member who performs the service (required). */
  worker: number | null;
  info?: string | null;
  extra?: Record<string, unknown> | null;
  price?: Money;
  price_discount?: Money;
  /** The form key the line was posted under (the service keeps it). */
  key?: string | null;
  [field: string]: unknown;
}
