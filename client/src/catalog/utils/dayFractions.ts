import type { ScheduleBooking } from '../types/Schedule';
import { DAY_MS, localMidnight, parseMoment } from './localClock';
import { bookingEnd, shownBookings } from './scheduleBookings';
import type { SchedulePeriod } from './schedulePeriod';

/** The part of one day that a booking covers, as fractions of that day (0 at its start, 1 at its end). */
export interface DayPart {
  booking: ScheduleBooking;
  from: number;
  to: number;
}

/**
 * For each day of the period, the parts of it that the unit's shown bookings cover: from
 * max(start, day start) to min(end, day end), as fractions of the day. Days are local days,
 * each from its midnight to the next.
 */
export function dayFractions(bookings: ScheduleBooking[] | undefined, period: SchedulePeriod): DayPart[][] {
  const spans = shownBookings(bookings)
    .map((booking) => ({ booking, start: parseMoment(booking.rent_start), end: parseMoment(bookingEnd(booking)) }))
    .filter(({ start, end }) => !Number.isNaN(start) && !Number.isNaN(end) && end > start);
  const days: DayPart[][] = [];
  const first = Date.parse(`${period.start}T00:00:00Z`);
  const midnight = (i: number) => localMidnight(new Date(first + i * DAY_MS).toISOString().slice(0, 10));
  let dayStart = midnight(0);
  for (let i = 0; i < period.days; i++) {
    // Up to the next local midnight: a day is not always 24 hours where clocks change.
    const dayEnd = midnight(i + 1);
    const length = dayEnd - dayStart;
    days.push(
      spans
        .filter(({ start, end }) => start < dayEnd && end > dayStart)
        .map(({ booking, start, end }) => ({ booking, from: (Math.max(start, dayStart) - dayStart) / length, to: (Math.min(end, dayEnd) - dayStart) / length })),
    );
    dayStart = dayEnd;
  }
  return days;
}
