import { type Decimal, checked, minOf, mulDiv, ZERO } from '../utils/decimal';
import type { DayCounting } from './DayCounting';
import { Destination, type DiscountRow, isOrderWide, overlapDays, percentOfDays } from './DiscountRows';
import type { OrderPeriod, PricedLine } from './OrderLines';

function amountOnLine(row: DiscountRow, line: PricedLine | undefined, order: OrderPeriod, counting: DayCounting): Decimal {
  if (row.mode === 'price') return row.ruleValue;
  if (line === undefined) return row.manual && !row.scheduled ? row.amount : ZERO;
  const overlap = overlapDays(row, line, order, counting);
  if (row.manual) {
    if (row.scheduled) return checked(row.scheduledAmount * BigInt(overlap));
    return line.rentDays > 0 ? minOf(row.amount, mulDiv(line.price, BigInt(overlap), BigInt(line.rentDays))) : row.amount;
  }
  return row.mode === 'percent' ? percentOfDays(row, line, line.price, overlap) : ZERO;
}

/**
 * The amount each row stands for (shown beside the row, and counted instead of the stored
 * amount when asked to recalculate). Rows whose amount is not computed have no entry.
 */
export function discountRowAmounts(
  rows: DiscountRow[],
  items: PricedLine[],
  services: PricedLine[],
  order: OrderPeriod,
  counting: DayCounting,
): Map<DiscountRow, Decimal> {
  const itemsById = new Map<number, PricedLine>();
  for (const item of items) if (item.id !== null && !itemsById.has(item.id)) itemsById.set(item.id, item);
  const servicesById = new Map<number, PricedLine>();
  for (const service of services) if (service.id !== null && !servicesById.has(service.id)) servicesById.set(service.id, service);

  const amounts = new Map<DiscountRow, Decimal>();
  for (const row of rows) {
    const limited = !isOrderWide(row);
    if (row.manual && !row.scheduled && limited) continue;
    if (row.ruleMissing) {
      amounts.set(row, row.amount);
    } else if (!limited && row.destination === Destination.Request && (row.scheduled || !row.manual)) {
      let total = ZERO;
      for (const item of items) total += amountOnLine(row, item, order, counting);
      amounts.set(row, total);
    } else if (row.item !== null) {
      amounts.set(row, amountOnLine(row, itemsById.get(row.item), order, counting));
    } else if (!limited && row.destination === Destination.Request) {
      amounts.set(row, row.amount);
    } else if (row.service !== null) {
      amounts.set(row, amountOnLine(row, servicesById.get(row.service), order, counting));
    }
  }
  return amounts;
}
