export interface ScheduleBooking {
  id: number;
  request_id: number;
  request_status: number;
  client: { id: number; name: string } | null;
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
  state: number | null;
  schedules: ScheduleBooking[];
}
