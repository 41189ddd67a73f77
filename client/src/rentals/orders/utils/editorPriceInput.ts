import { zoneOffsetMinutes } from '../../../services/core/dates/zoneOffset';
import type { PriceInput, PriceInputDiscountRule } from '../../pricing';
import { RentType, type Order, type OrderItem } from '../types/Order';
import type { OrderFields } from '../types/OrderForm';
import type { ServiceLine } from '../types/ServiceLine';
import { withDaysOff, type OrderDays } from '../../schedule/utils/withDaysOff';

/** A discount row of the order, as the price engine reads it. */
export type DiscountRow = Record<string, unknown>;

/** What the price engine is given from the open order's form. */
export function editorPriceInput(
  order: Order,
  fields: OrderFields,
  lines: Record<string, OrderItem>,
  discounts: DiscountRow[] = [],
  rules: ReadonlyMap<number, PriceInputDiscountRule> = new Map(),
  services: Record<string, ServiceLine> = {},
  days?: OrderDays,
): PriceInput {
  return withDaysOff({
    rent_start: fields.rent_start,
    rent_end: fields.rent_end,
    inventories: Object.entries(lines).map(([key, line]) => ({
      key,
      id: line.id,
      type: line.type,
      tarif_price: line.tarif_price,
      tarif_duration: line.tarif_duration,
      start_at: line.start_at ?? fields.rent_start,
      end_at: line.end_at ?? fields.rent_end,
      exchange: line.exchange ?? null,
      fact_end_at: line.fact_end_at ?? null,
    })),
    services: Object.entries(services).map(([key, line]) => ({
      key,
      id: line.id,
      tarif_price: line.tarif_price,
      tarif_duration: line.tarif_duration,
      start_at: line.start_at ?? fields.rent_start,
      end_at: line.end_at ?? fields.rent_end,
      one_time_payment: !!line.one_time_payment,
    })),
    discounts,
    discountRules: [...rules.values()],
    price_delivery: order.price_delivery as string | number | null | undefined,
    penalty_amount: order.penalty_amount,
    tax_percent: order.tax_percent,
    tax_included: order.tax_included,
    discount_combine: order.discount_combine,
    transaction_schedule: order.type === RentType.DAY,
    rest_dates: [],
    rest_duration: 0,
    // Days are counted in the service's zone, as it counts them for the stored totals.
    utc_offset_minutes: zoneOffsetMinutes(),
  }, days);
}
