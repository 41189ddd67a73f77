import type { PriceInput } from '../types/PriceInput';
import type { PriceOutput } from '../types/PriceOutput';
import { type Decimal, formatDecimal, maxOf, minOf, mulDiv, roundTo, SCALE, ZERO } from '../utils/decimal';
import { MINUTE_MS, parseDay, parseMoment } from '../utils/moments';
import { readDurationMs, readFlag, readInteger, readMoney } from '../utils/readers';
import type { DayCounting } from './DayCounting';
import { discountedItemPrice, discountedServicePrice, isOrderWide, readRow, readRules } from './DiscountRows';
import { discountRowAmounts } from './discountRowAmounts';
import { type OrderPeriod, priceItemLine, priceServiceLine } from './OrderLines';

/** Almaty, the tenants' zone, has kept UTC+5 all year since 2024. */
export const DEFAULT_UTC_OFFSET_MINUTES = 300;

/** Zones lie within 18 hours of UTC; anything else is taken as unset. */
const MAX_OFFSET_MINUTES = 18 * 60;

function listOf<T>(value: T[] | null | undefined): T[] {
  return Array.isArray(value) ? value : [];
}

export function readDayCounting(input: PriceInput): DayCounting {
  const minutes = readInteger(input.utc_offset_minutes, DEFAULT_UTC_OFFSET_MINUTES);
  const offsetMs = (Math.abs(minutes) > MAX_OFFSET_MINUTES ? DEFAULT_UTC_OFFSET_MINUTES : minutes) * MINUTE_MS;
  const restDays = [...new Set(listOf(input.rest_dates).map(parseDay).filter((day): day is number => day !== null))];
  restDays.sort((a, b) => a - b);
  return { daily: readFlag(input.transaction_schedule), offsetMs, restDays };
}

const wholeUnits = (value: Decimal) => roundTo(value, 0);
const money = (value: Decimal) => formatDecimal(value, 2);

/**
 * Prices an order: every line, every discount row and the totals (whole currency units).
 * A pure function of its input; the service runs the same rules on save.
 */
export function priceOrder(input: PriceInput): PriceOutput {
  const counting = readDayCounting(input);
  const order: OrderPeriod = {
    start: parseMoment(input.rent_start, counting.offsetMs)?.at ?? null,
    end: parseMoment(input.rent_end, counting.offsetMs)?.at ?? null,
  };
  const restMs = counting.daily ? Math.max(readDurationMs(input.rest_duration), 0) : 0;
  const combine = !(input.discount_combine === false || input.discount_combine === 'false');
  const rules = readRules(input.discountRules);
  const unknownDiscountRules: number[] = [];
  const rows = listOf(input.discounts).map((row) => readRow(row ?? {}, rules, unknownDiscountRules, counting));
  const items = listOf(input.inventories).map((item, index) => priceItemLine(item ?? {}, index, counting));
  const services = listOf(input.services).map((service, index) =>
    priceServiceLine(service ?? {}, index, order, restMs, counting),
  );

  const inventoryPriceMap: PriceOutput['inventoryPriceMap'] = {};
  const inventoryDaysMap: PriceOutput['inventoryDaysMap'] = {};
  let itemSum = ZERO;
  let itemDiscountedSum = ZERO;
  for (const item of items) {
    const discounted = discountedItemPrice(item, rows, combine, order, counting);
    itemSum += item.price;
    itemDiscountedSum += discounted;
    inventoryPriceMap[item.key] = [money(item.price), money(discounted)];
    inventoryDaysMap[item.key] = item.rentDays;
  }
  const servicePriceMap: PriceOutput['servicePriceMap'] = {};
  let serviceSum = ZERO;
  let serviceDiscountedSum = ZERO;
  for (const service of services) {
    const discounted = discountedServicePrice(service, rows);
    serviceSum += service.price;
    serviceDiscountedSum += discounted;
    servicePriceMap[service.key] = [money(service.price), money(discounted)];
  }

  const priceInventory = wholeUnits(roundTo(itemSum, 2));
  const priceInventoryDiscount = wholeUnits(roundTo(itemDiscountedSum, 2));
  const priceService = wholeUnits(serviceSum);
  const priceServiceDiscount = wholeUnits(serviceDiscountedSum);
  const priceDelivery = readMoney(input.price_delivery);

  const computed = discountRowAmounts(rows, items, services, order, counting);
  const recalculate = readFlag(input.recalculate_discount_amounts);
  const discountRowAmountMap: PriceOutput['discountRowAmountMap'] = {};
  let additionalDiscount = ZERO;
  let discountItemRowAmount = ZERO;
  let discountRentRowAmount = ZERO;
  for (const row of rows) {
    const amount = computed.get(row);
    if (row.id !== null && amount !== undefined) discountRowAmountMap[String(row.id)] = money(amount);
    const counted = recalculate && row.id !== null && amount !== undefined ? amount : row.amount;
    if (isOrderWide(row)) {
      discountRentRowAmount += counted;
      if (row.manual || row.ruleMissing || row.mode === 'price') additionalDiscount += counted;
    } else if (row.item !== null) {
      discountItemRowAmount += counted;
    }
  }

  // The order-wide fixed discount is spent on the rent first, then on penalties.
  const charged = priceInventoryDiscount + priceServiceDiscount;
  const penalty = readMoney(input.penalty_amount);
  const payable = maxOf(charged, ZERO) + maxOf(penalty, ZERO);
  const spent = minOf(maxOf(additionalDiscount, ZERO), payable);
  const additionalDiscountApplied = minOf(spent, maxOf(charged, ZERO));
  const additionalPenaltyDiscount = spent - additionalDiscountApplied;
  const rent = wholeUnits(charged - additionalDiscountApplied);
  const penaltyCharged = penalty - additionalPenaltyDiscount;

  // A negative percent is no tax (it would also leave an included tax undefined at −100 %).
  const taxPercent = maxOf(readMoney(input.tax_percent), ZERO);
  const taxIncluded = readFlag(input.tax_included);
  const hundred = 100n * SCALE;
  // An included tax is the part of the amount that is tax: amount × t / (1 + t).
  const taxable = rent + penaltyCharged;
  const priceTax = wholeUnits(
    taxIncluded ? mulDiv(taxable, taxPercent, hundred + taxPercent) : mulDiv(taxable, taxPercent, hundred),
  );
  const due = (amount: Decimal) =>
    wholeUnits((taxIncluded ? amount : mulDiv(amount, hundred + taxPercent, hundred)) + priceDelivery);

  const discountInventoryAmount = priceInventory - priceInventoryDiscount;
  const discountServiceAmount = priceService - priceServiceDiscount;
  return {
    inventoryPriceMap,
    servicePriceMap,
    inventoryDaysMap,
    discountRowAmountMap,
    priceInventory: money(priceInventory),
    priceInventoryDiscount: money(priceInventoryDiscount),
    priceService: money(priceService),
    priceServiceDiscount: money(priceServiceDiscount),
    priceDelivery: money(priceDelivery),
    price: money(priceInventory + priceService + priceDelivery),
    additionalDiscount: money(additionalDiscount),
    additionalDiscountApplied: money(additionalDiscountApplied),
    additionalPenaltyDiscount: money(additionalPenaltyDiscount),
    charged: money(charged),
    penaltyCharged: money(penaltyCharged),
    priceTax: money(priceTax),
    priceDiscount: money(due(taxable)),
    priceBeforeDiscount: money(due(priceInventory + priceService + penalty)),
    discountInventoryAmount: money(discountInventoryAmount),
    discountServiceAmount: money(discountServiceAmount),
    discountAmount: money(discountInventoryAmount + discountServiceAmount + additionalDiscountApplied + additionalPenaltyDiscount),
    discountItemRowAmount: money(discountItemRowAmount),
    discountRentRowAmount: money(discountRentRowAmount),
    unknownDiscountRules,
  };
}
