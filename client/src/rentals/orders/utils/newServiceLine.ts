import { durationSeconds, durationText } from '../../../catalog/utils/duration';
import type { ServiceTariff } from '../../../catalog/serviceCatalog';
import type { OrderFields } from '../types/OrderForm';
import type { ServiceLine } from '../types/ServiceLine';

/** A service just added to the order: no tariff yet, price 0, the order's dates. */
export function newServiceLine(service: { id: number; name?: string }, fields: Pick<OrderFields, 'rent_start' | 'rent_end'>): ServiceLine {
  return {
    id: null,
    object_id: null,
    service: service.id,
    service_name: service.name ?? null,
    price: 0,
    price_discount: 0,
    tarif: null,
    tarif_price: '0',
    tarif_duration: '',
    one_time_payment: false,
    start_at: fields.rent_start,
    end_at: fields.rent_end,
    worker: null,
    info: '',
    extra: {},
  };
}

/**
 * What choosing one of the service's tariffs writes on a line: its price, the period's length
 * (empty for a one-time tariff, which is charged once) and the one-time mark.
 */
export function serviceTariffChoice(tariff: ServiceTariff, periodSeconds: ReadonlyMap<number, unknown> = new Map()): Partial<ServiceLine> {
  const seconds = tariff.one_time_payment
    ? 0
    : durationSeconds(tariff.duriation_time ?? (tariff.duriation != null ? periodSeconds.get(tariff.duriation) : 0));
  return {
    tarif: tariff.id,
    tarif_price: String(tariff.price ?? '0'),
    tarif_duration: seconds > 0 ? durationText(seconds) : '',
    one_time_payment: !!tariff.one_time_payment,
  };
}
