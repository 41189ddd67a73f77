import { durationSeconds } from '../../../catalog/utils/duration';
import { LOCAL_ZONE } from '../../../services/core/formats/toLocalZone';
import dayjs from 'dayjs';
import { RentType, type OrderItem } from '../types/Order';

const DAY = 86400;

/**
 * The end when autorenewal is switched on: the end of today for a daily order, else the next
 * tariff boundary after now, counted from the earliest line start in steps of the shortest
 * tariff (or the tenant's usual duration, at most a day).
 */
export function autorenewalEnd(
  type: RentType | undefined,
  orderStart: string,
  lines: OrderItem[],
  usualDuration: unknown,
  now = Date.now(),
): string {
  if (type === RentType.DAY) return dayjs(now).tz(LOCAL_ZONE).endOf('day').toDate().toISOString();
  const live = lines.filter((line) => !line.exchange);
  const starts = live.map((line) => Date.parse(line.start_at ?? '')).filter(Number.isFinite);
  const base = starts.length ? Math.min(...starts) : Date.parse(orderStart);
  const durations = live.map((line) => durationSeconds(line.tarif_duration)).filter((seconds) => seconds > 0);
  const usual = Math.min(Number(usualDuration) || DAY, DAY);
  const step = (durations.length ? Math.min(...durations) : usual) * 1000;
  const periods = Math.max(Math.floor((now - base) / step) + 1, 1);
  return new Date(base + step * periods).toISOString();
}
