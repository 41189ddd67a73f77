import type { Tariff, TimePeriod } from '../../../catalog';
import { durationSeconds, durationText } from '../../../catalog/utils/duration';
import { isSetMember } from '../../sets/utils/setInstances';
import { ItemKind, type OrderItem } from '../types/Order';

/** A line's new tariff as the service answers a change of the default period. */
export interface PeriodTariff {
  id: number;
  tarif: number | null;
  tarif_price: string | number | null;
  tarif_duration: string | number | null;
}

const notOut = (line: OrderItem) => !line.fact_start_at && !line.fact_end_at;

const groupOf = (line: OrderItem) => line.inventory_group ?? line.inventory?.group ?? null;

/** Rental lines of the groups (not set members, not replaced) that have not gone out follow a new default period. */
const followsPeriod = (line: OrderItem) =>
  line.exchange == null && (line.type ?? ItemKind.RENT) === ItemKind.RENT && !isSetMember(line) && notOut(line) && groupOf(line) != null;

/** The saved lines that follow a new default period: the service re-tariffs them. */
export const periodChangeLineIds = (lines: Record<string, OrderItem>): number[] =>
  Object.values(lines).filter((line) => line.id != null && followsPeriod(line)).map((line) => line.id!);

/** The unsaved lines that follow a new default period, by key, with their group: the service does not know them yet. */
export const unsavedPeriodLines = (lines: Record<string, OrderItem>): Record<string, number> =>
  Object.fromEntries(Object.entries(lines).filter(([, line]) => line.id == null && followsPeriod(line)).map(([key, line]) => [key, groupOf(line)!]));

/** A group's tariff of a time period as a line takes it, or null when the group has none for it. */
export function tariffForPeriod(tariffs: Tariff[], periods: TimePeriod[], periodId: number): Omit<PeriodTariff, 'id'> | null {
  const tariff = tariffs.find((candidate) => candidate.time_period === periodId);
  const period = periods.find((candidate) => candidate.id === periodId);
  if (!tariff || !period) return null;
  return { tarif: tariff.id, tarif_price: String(tariff.price), tarif_duration: durationText(durationSeconds(period.time)) };
}

/** The distinct sets on the order. */
export const setIdsOf = (lines: Record<string, OrderItem>): number[] =>
  [...new Set(Object.values(lines).flatMap((line) => (isSetMember(line) ? [line.set!] : [])))];

/**
 * New tariffs put on the lines: the service's answer by line id, those found here for unsaved
 * lines by key. A line that has gone out since the question was asked keeps its tariff.
 */
export function applyPeriodTariffs(
  lines: Record<string, OrderItem>,
  answer: PeriodTariff[],
  byKey: Record<string, Omit<PeriodTariff, 'id'>> = {},
): Record<string, OrderItem> {
  const byId = new Map(answer.filter((row) => row && row.id != null).map((row) => [Number(row.id), row]));
  const next: Record<string, OrderItem> = {};
  for (const [key, line] of Object.entries(lines)) {
    const row = !notOut(line) ? undefined : line.id != null ? byId.get(line.id) : byKey[key];
    next[key] = row ? { ...line, tarif: row.tarif ?? null, tarif_price: row.tarif_price ?? '0', tarif_duration: row.tarif_duration ?? '' } : line;
  }
  return next;
}

/** Lines that have not gone out take the order's period (a new default period sets it anew). */
export function notOutLinesOnPeriod(lines: Record<string, OrderItem>, start: string | null, end: string | null): Record<string, OrderItem> {
  return Object.fromEntries(Object.entries(lines).map(([key, line]) => [key, notOut(line) ? { ...line, start_at: start, end_at: end } : line]));
}

/** Switching an order to "Regular": every line that was not replaced, and every service, is on the order's dates. */
export function regularDates<T extends { start_at: string | null; end_at: string | null; exchange?: number | null }>(
  items: Record<string, T>,
  start: string | null,
  end: string | null,
): Record<string, T> {
  return Object.fromEntries(Object.entries(items).map(([key, item]) => [key, item.exchange != null ? item : { ...item, start_at: start, end_at: end }]));
}
