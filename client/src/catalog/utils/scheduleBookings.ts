import { DEFAULT_BOOKING_COLOR } from '../constants/scheduleLayout';
import type { ScheduleBooking } from '../types/Schedule';
import { barGeometry, type Bar } from './barGeometry';
import { parseMoment } from './localClock';
import { assignLanes, laneHeight, laneTop } from './scheduleLanes';
import type { SchedulePeriod } from './schedulePeriod';

/** Settings key of each order status's colour. */
export const STATUS_COLOR_KEYS = ['request', 'reserve', 'inrent', 'cancel', 'completed', 'debtor', 'exceed'];

const REQUEST_STATUS = 0;

export function bookingColor(settings: Record<string, unknown> | null | undefined, status: number): string {
  const value = settings?.[STATUS_COLOR_KEYS[status] ?? ''];
  return typeof value === 'string' && value !== '' ? value : DEFAULT_BOOKING_COLOR;
}

/** Requests hold nothing yet: they are never drawn or exported. */
export const shownBookings = (bookings: ScheduleBooking[] | undefined) =>
  (bookings ?? []).filter((booking) => booking.request_status !== REQUEST_STATUS);

/** Auto-renewing orders run on until they are returned: their end is the actual one. */
export const bookingEnd = (booking: ScheduleBooking) =>
  booking.request_autorenewal && booking.fact_end_at ? booking.fact_end_at : booking.rent_end;

export const isOpenEnded = (booking: ScheduleBooking) => !!booking.request_autorenewal && !booking.fact_end_at;

export interface PlacedBooking {
  booking: ScheduleBooking;
  bar: Bar;
  top: number;
  height: number;
}

/** The bars of one unit's row: clipped to the period and stacked in lanes. */
export function placeBookings(bookings: ScheduleBooking[] | undefined, period: SchedulePeriod): PlacedBooking[] {
  const drawn = shownBookings(bookings)
    .map((booking) => {
      const start = parseMoment(booking.rent_start);
      const end = parseMoment(bookingEnd(booking));
      return { booking, start, end, bar: barGeometry(period, start, end) };
    })
    .filter((entry): entry is typeof entry & { bar: Bar } => entry.bar !== null);
  const { lanes, count } = assignLanes(drawn);
  const height = laneHeight(count);
  return drawn.map((entry, i) => ({ booking: entry.booking, bar: entry.bar, top: laneTop(lanes[i], height), height }));
}
