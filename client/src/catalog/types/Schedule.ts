export interface ScheduleBooking {
  id: number;
  request_id: number;
  request_status: number;
  /** Who rents it; the service may not know the name. */
  client: { id: number; name: string | null; phone?: string | null } | null;
  rent_start: string;
  rent_end: string;
  fact_end_at?: string | null;
  request_autorenewal?: boolean;
  rent_price_discount?: string | number | null;
  deposits?: { deposit: string; amount: string | number }[];
}

/** A unit with its bookings in the asked period. */
export interface ScheduleUnit {
  id: number;
  name: string;
  unique_id?: string | null;
  car?: { number?: string | null } | null;
  image?: string | null;
  state: number | null;
  schedules: ScheduleBooking[];
}
