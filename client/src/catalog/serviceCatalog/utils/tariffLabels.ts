import { labelWithNote } from '../../../services/core/formats/labelWithNote';
import type { ServiceTariff } from '../types/Service';

/** The words a tariff label is made of, already translated. */
export interface TariffWords {
  /** "period", shown in brackets after a period's name. */
  period: string;
  /** "one-time". */
  oneTime: string;
}

/** The tariff's period name: the one the service sent, else from the tenant's periods. */
export function tariffPeriodName(tariff: ServiceTariff, periodNames: ReadonlyMap<number, string> = new Map()): string {
  if (tariff.duriation_name) return tariff.duriation_name;
  return tariff.duriation != null ? periodNames.get(tariff.duriation) ?? '' : '';
}

/** How the service list names a tariff: "<period> (period)", or "one-time". */
export function catalogTariffLabel(tariff: ServiceTariff, words: TariffWords, periodNames?: ReadonlyMap<number, string>): string {
  const period = tariffPeriodName(tariff, periodNames);
  if (tariff.one_time_payment || !period) return words.oneTime;
  return `${period} (${words.period})`;
}

/**
 * How the export names a tariff: "<period> (period)"; a one-time tariff that keeps a period
 * "<period> (one-time, period)"; one without a period "one-time"; then " — " and the price.
 */
export function exportTariffLabel(tariff: ServiceTariff, words: TariffWords, price: string, periodNames?: ReadonlyMap<number, string>): string {
  const period = tariffPeriodName(tariff, periodNames);
  const name = !period ? words.oneTime : tariff.one_time_payment ? `${period} (${words.oneTime}, ${words.period})` : `${period} (${words.period})`;
  return `${name} — ${price}`;
}

/** How the order editor offers a service's tariff: "<price> <name> (one-time)" or "<price> <name> (<period>)". */
export function editorTariffLabel(tariff: ServiceTariff, oneTime: string, price: string, periodNames?: ReadonlyMap<number, string>): string {
  const period = tariffPeriodName(tariff, periodNames);
  const bracket = tariff.one_time_payment || !period ? oneTime : period;
  return `${price} ${labelWithNote(tariff.name, bracket)}`.replace(/\s+/g, ' ');
}
