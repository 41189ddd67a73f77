import type { PriceInputItem, PriceInputService } from '../types/PriceInput';
import { type Decimal, checked, maxOf } from '../utils/decimal';
import { ceilDivInt, DAY_MS, parseMoment, timeOfDay, wholeSecondsMs } from '../utils/moments';
import { readDurationMs, readFlag, readId, readInteger, readMoney } from '../utils/readers';
import { countDays, type DayCounting } from './DayCounting';

const SELL = 1;

/** A priced line: an order item or a service. */
export interface PricedLine {
  key: string;
  id: number | null;
  start: number | null;
  /** The end the line is charged to (a replaced line's unfinished tariff period dropped). */
  end: number | null;
  rentDays: number;
  price: Decimal;
}

export function lineKey(key: unknown, id: number | null, index: number): string {
  if (typeof key === 'string' || typeof key === 'number') return String(key);
  return id !== null ? String(id) : String(index);
}

/** The order's own start and end. */
export interface OrderPeriod {
  start: number | null;
  end: number | null;
}

function periodsCharged(price: Decimal, billableMs: number, durationMs: number): Decimal {
  return checked(price * BigInt(ceilDivInt(billableMs, durationMs)));
}

export function priceItemLine(item: PriceInputItem, index: number, counting: DayCounting): PricedLine {
  const id = readId(item.id);
  const start = parseMoment(item.start_at, counting.offsetMs)?.at ?? null;
  let end = parseMoment(item.end_at, counting.offsetMs)?.at ?? null;
  const price = readMoney(item.tarif_price);
  const durationMs = readDurationMs(item.tarif_duration);
  const kind = readInteger(item.type, 0);
  const replaced = item.exchange === true || readId(item.exchange) !== null;

  if (replaced && durationMs > 0 && start !== null && end !== null) {
    // A replaced line is not charged for the tariff period it did not finish.
    const completed = counting.daily
      ? Math.floor(timeOfDay(end, counting.offsetMs) / 60_000) * 60_000
      : wholeSecondsMs(end - start);
    end = Math.max(end - (completed % durationMs), start);
  }
  const rentDays = countDays(start, end, counting);
  let billableMs = 0;
  if (counting.daily) billableMs = DAY_MS * rentDays;
  else if (start !== null && end !== null) billableMs = Math.max(wholeSecondsMs(end - start), 0);

  const charged = kind === SELL || durationMs === 0 ? price : periodsCharged(price, billableMs, durationMs);
  return { key: lineKey(item.key, id, index), id, start, end, rentDays, price: maxOf(charged, 0n) };
}

export function priceServiceLine(
  service: PriceInputService,
  index: number,
  order: OrderPeriod,
  restMs: number,
  counting: DayCounting,
): PricedLine {
  const id = readId(service.id);
  const start = parseMoment(service.start_at, counting.offsetMs)?.at ?? order.start;
  const end = parseMoment(service.end_at, counting.offsetMs)?.at ?? order.end;
  const price = readMoney(service.tarif_price);
  const durationMs = readDurationMs(service.tarif_duration);
  const billableMs = start !== null && end !== null ? Math.max(wholeSecondsMs(end - start) - restMs, 0) : 0;
  const charged =
    readFlag(service.one_time_payment) || durationMs === 0 ? price : periodsCharged(price, billableMs, durationMs);
  return { key: lineKey(service.key, id, index), id, start, end, rentDays: countDays(start, end, counting), price: charged };
}
