import type { Tariff, TimePeriod } from '../../../catalog';
import { durationSeconds, durationText } from '../../../catalog/utils/duration';
import { ItemKind, type OrderItem, type OrderItemUnit } from '../types/Order';

/** The tariff a new line takes: the one of the order's default period, else the first rental tariff. */
export function pickTariff(tariffs: Tariff[], defaultPeriod: number | null): Tariff | null {
  const rental = tariffs.filter((tariff) => tariff.time_period != null);
  return rental.find((tariff) => tariff.time_period === defaultPeriod) ?? rental[0] ?? tariffs[0] ?? null;
}

/** A line for a chosen unit built from its product's tariffs (manual price when it has none). */
export function localUnitLine(
  unit: OrderItemUnit,
  tariffs: Tariff[],
  periods: TimePeriod[],
  defaultPeriod: number | null,
  start: string | null,
  end: string | null,
): OrderItem {
  const tariff = pickTariff(tariffs, defaultPeriod);
  const period = periods.find((candidate) => candidate.id === tariff?.time_period);
  return {
    id: null,
    inventory: unit,
    inventory_group: unit.group ?? null,
    type: ItemKind.RENT,
    tarif: tariff?.id ?? null,
    tarif_price: tariff?.price ?? '0',
    tarif_duration: period ? durationText(durationSeconds(period.time)) : '',
    start_at: start,
    end_at: end,
  };
}
