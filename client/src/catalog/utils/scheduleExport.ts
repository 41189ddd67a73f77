import { formatDate } from '../../services/core/formats/formatDate';
import type { InventoryState } from '../types/InventoryState';
import type { ScheduleUnit } from '../types/Schedule';
import { bookingEnd, shownBookings } from './scheduleBookings';

export const SCHEDULE_EXPORT_COLUMNS = ['name', 'unique_id', 'number', 'state', 'request', 'status', 'client', 'start', 'end', 'amount'] as const;
export type ScheduleExportRow = Record<(typeof SCHEDULE_EXPORT_COLUMNS)[number], string | number>;

/** One row per shown booking, or one row with empty booking cells for a unit without any. */
export function scheduleExportRows(
  units: ScheduleUnit[],
  states: Record<string, InventoryState>,
  statusName: (status: number) => string,
): ScheduleExportRow[] {
  return units.flatMap((unit): ScheduleExportRow[] => {
    const base = {
      name: unit.name,
      unique_id: unit.unique_id ?? '',
      number: unit.car?.number ?? '',
      state: unit.state != null ? (states[String(unit.state)]?.name ?? '') : '',
    };
    const bookings = shownBookings(unit.schedules);
    if (bookings.length === 0) return [{ ...base, request: '', status: '', client: '', start: '', end: '', amount: '' }];
    return bookings.map((booking) => ({
      ...base,
      request: booking.request_id,
      status: statusName(booking.request_status),
      client: booking.client?.name ?? '',
      start: formatDate(booking.rent_start, 'DD.MM.YYYY HH:mm'),
      end: formatDate(bookingEnd(booking), 'DD.MM.YYYY HH:mm'),
      amount: booking.rent_price_discount ?? '',
    }));
  });
}
