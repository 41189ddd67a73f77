import dayjs from 'dayjs';
import type { Tariff, TimePeriod } from '../../catalog';
import { durationSeconds, durationText } from '../../catalog/utils/duration';
import { LOCAL_ZONE, toLocalZone } from '../../services/core/formats/toLocalZone';

/** The order status the link creates: booked (RESERVED) or handed over at once (INRENT). */
export const LINK_BOOK = 1;
export const LINK_RENT_OUT = 2;
export type LinkStatus = typeof LINK_BOOK | typeof LINK_RENT_OUT;

/** Only a free unit (status FREE) can be linked. */
export const FREE_UNIT_STATUS = 0;

/** What the "Link a vehicle" dialog holds; moments are ISO strings. */
export interface VehicleLinkInput {
  status: LinkStatus;
  inventory?: number | null;
  start?: string | null;
  end?: string | null;
  autorenewal: boolean;
  /** A hand-typed price and duration instead of one of the unit's tariffs. */
  manual: boolean;
  tarif?: number | null;
  price?: number | string | null;
  /** The line's duration text ("D HH:MM:SS"). */
  duration?: string | null;
}

/** Translation keys (under "clients.vehicle.") of the first thing that stops the link. */
export type VehicleLinkProblem = 'start_required' | 'end_required' | 'end_before_start' | 'price_required' | 'duration_required' | 'tarif_required' | 'required_fields';

const blank = (value: unknown) => value === null || value === undefined || String(value).trim() === '';

/** The dialog's checks, in the order the user is told about them. */
export function vehicleLinkProblem(input: VehicleLinkInput): VehicleLinkProblem | null {
  if (blank(input.start)) return 'start_required';
  if (!input.autorenewal && blank(input.end)) return 'end_required';
  if (!input.autorenewal && dayjs(input.end as string).isBefore(dayjs(input.start as string))) return 'end_before_start';
  if (input.manual) {
    if (blank(input.price) || !Number.isFinite(Number(input.price)) || Number(input.price) < 0) return 'price_required';
    if (blank(input.duration)) return 'duration_required';
  } else if (blank(input.tarif)) {
    return 'tarif_required';
  }
  if (blank(input.inventory)) return 'required_fields';
  return null;
}

/** An auto-renewing rental is first booked to the end of today (Almaty); the service extends it. */
export function endOfToday(now: dayjs.Dayjs = dayjs()): string {
  return toLocalZone(now).endOf('day').toISOString();
}

export function vehicleOrderBody(input: VehicleLinkInput, client: number, rentalPoint: number | null | undefined, now?: dayjs.Dayjs) {
  return {
    client,
    rent_start: input.start as string,
    rent_end: input.autorenewal ? endOfToday(now) : (input.end as string),
    rental_point: rentalPoint ?? null,
    rental_point_return: rentalPoint ?? null,
    autorenewal: input.autorenewal,
  };
}

/** A unit tariff as the line takes it: its price and its period's length as duration text. */
export interface LineTariff {
  id: number;
  price: unknown;
  duration: string;
}

export function lineTariff(tariff: Tariff, periods: readonly TimePeriod[]): LineTariff {
  const period = periods.find((candidate) => candidate.id === tariff.time_period);
  return { id: tariff.id, price: tariff.price, duration: period ? durationText(durationSeconds(period.time)) : '' };
}

/** The one rental line of the new order (ending with it); the chosen status travels with it. */
export function vehicleLineBody(input: VehicleLinkInput, order: { id: number; rent_end: string }, client: number, tariff?: LineTariff) {
  const manual = input.manual || !tariff;
  return {
    request: order.id,
    request_status: input.status,
    client,
    inventory: input.inventory as number,
    tarif: manual ? null : tariff.id,
    tarif_price: String(manual ? input.price : tariff.price),
    tarif_duration: (manual ? input.duration : tariff.duration) ?? '',
    start_at: input.start as string,
    end_at: order.rent_end,
    extra: '',
    autorenewal: input.autorenewal,
  };
}

/** The answer's `error`, `detail` or `message`, whichever is a text first. */
export function linkFailureText(body: unknown): string | undefined {
  if (!body || typeof body !== 'object') return undefined;
  const answer = body as Record<string, unknown>;
  for (const key of ['error', 'detail', 'message']) {
    const value = answer[key];
    if (typeof value === 'string' && value.trim()) return value;
  }
  return undefined;
}

/** Now as the pickers hold it: the Almaty wall clock, whatever the machine's own zone. */
export function pickerNow(now: dayjs.Dayjs = dayjs()): dayjs.Dayjs {
  return dayjs(toLocalZone(now).format('YYYY-MM-DDTHH:mm:ss'));
}

/** A picked wall-clock time, read as Almaty time, as a stored moment. */
export function pickedMoment(value: dayjs.Dayjs | null | undefined): string | null {
  return value ? dayjs.tz(value.format('YYYY-MM-DDTHH:mm:ss'), LOCAL_ZONE).toISOString() : null;
}
