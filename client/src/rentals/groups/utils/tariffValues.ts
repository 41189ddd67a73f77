import type { Tariff, TimePeriod } from '../../../catalog';
import { durationSeconds, durationText } from '../../../catalog/utils/duration';
import type { TariffValues } from '../services/OrderGroups';

/** A tariff as a line's price: its price per period and the period's length (none without a period). */
export function tariffValues(tariff: Pick<Tariff, 'id' | 'price' | 'time_period'>, periods: Pick<TimePeriod, 'id' | 'time'>[]): TariffValues {
  const period = periods.find((candidate) => candidate.id === tariff.time_period);
  return { tarif: tariff.id, tarif_price: String(tariff.price), tarif_duration: period ? durationText(durationSeconds(period.time)) : '' };
}
