import type { PriceInputDiscountRow, PriceInputDiscountRule } from '../types/PriceInput';
import { type Decimal, checked, maxOf, minOf, mulDiv, SCALE, ZERO } from '../utils/decimal';
import { DAY_MS, parseMoment } from '../utils/moments';
import { readFlag, readId, readInteger, readMoney } from '../utils/readers';
import { countDays, type DayCounting } from './DayCounting';
import type { OrderPeriod, PricedLine } from './OrderLines';

export const enum Destination {
  Request = 0,
  Inventory = 1,
  Service = 2,
}

/** How a row reduces a price: by its rule's percent, by its rule's fixed amount, or by hand. */
export type RowMode = 'percent' | 'price' | 'manual';

export interface DiscountRow {
  id: number | null;
  manual: boolean;
  mode: RowMode;
  /** A DISCOUNT row whose rule is not known: it counts with its stored amount. */
  ruleMissing: boolean;
  ruleValue: Decimal;
  amount: Decimal;
  scheduled: boolean;
  scheduledAmount: Decimal;
  start: number | null;
  /** The end as overlaps count it (a bare date runs to the next midnight on daily orders). */
  end: number | null;
  /** The end as the validity of a zero-day line is judged: a bare date always covers its day. */
  coverEnd: number | null;
  item: number | null;
  service: number | null;
  destination: Destination;
}

export type RuleMap = Map<number, PriceInputDiscountRule>;

export function readRules(rules: unknown): RuleMap {
  const map: RuleMap = new Map();
  if (rules === null || typeof rules !== 'object') return map;
  const entries: [string | null, PriceInputDiscountRule][] = Array.isArray(rules)
    ? rules.map((rule) => [null, rule as PriceInputDiscountRule])
    : Object.entries(rules as Record<string, PriceInputDiscountRule>);
  for (const [key, rule] of entries) {
    if (rule === null || typeof rule !== 'object') continue;
    const id = readId(rule.id) ?? readId(key);
    if (id !== null) map.set(id, rule);
  }
  return map;
}

function readDestination(value: unknown): Destination {
  const number = typeof value === 'number' || typeof value === 'string' ? readInteger(value, 0) : 0;
  return number === Destination.Inventory || number === Destination.Service ? number : Destination.Request;
}

export function readRow(row: PriceInputDiscountRow, rules: RuleMap, unknownRules: number[], counting: DayCounting): DiscountRow {
  const manual = readInteger(row.type, 0) === 1;
  const ruleId = manual ? null : readId(row.discount);
  const rule = ruleId !== null ? rules.get(ruleId) : undefined;
  if (ruleId !== null && rule === undefined && !unknownRules.includes(ruleId)) unknownRules.push(ruleId);
  const start = parseMoment(row.start_at, counting.offsetMs);
  const end = parseMoment(row.end_at, counting.offsetMs);
  let mode: RowMode = 'manual';
  if (rule !== undefined) mode = readInteger(rule.discount_type, 0) === 1 ? 'price' : 'percent';
  return {
    id: readId(row.id),
    manual,
    mode,
    ruleMissing: !manual && rule === undefined,
    ruleValue: rule !== undefined ? readMoney(rule.discount) : ZERO,
    amount: readMoney(row.discount_amount),
    scheduled: readFlag(row.scheduled),
    scheduledAmount: readMoney(row.scheduled_amount),
    start: start?.at ?? null,
    end: end === null ? null : end.dateOnly && counting.daily ? end.at + DAY_MS : end.at,
    coverEnd: end === null ? null : end.dateOnly ? end.at + DAY_MS : end.at,
    item: readId(row.request_inventory),
    service: readId(row.request_service),
    destination: readDestination(row.destination),
  };
}

export function isOrderWide(row: DiscountRow): boolean {
  return row.item === null && row.service === null;
}

export function appliesToItem(row: DiscountRow, item: PricedLine): boolean {
  if (row.item !== null) return item.id !== null && row.item === item.id;
  return row.service === null && row.destination !== Destination.Service;
}

export function appliesToService(row: DiscountRow, service: PricedLine): boolean {
  if (row.service !== null) return row.item === null && service.id !== null && row.service === service.id;
  return row.item === null && row.destination !== Destination.Inventory;
}

function latest(a: number | null, b: number | null): number | null {
  if (a === null) return b;
  return b === null || a > b ? a : b;
}

function earliest(a: number | null, b: number | null): number | null {
  if (a === null) return b;
  return b === null || a < b ? a : b;
}

/** Rent days the row's validity shares with a line (and the order). */
export function overlapDays(row: DiscountRow, line: PricedLine, order: OrderPeriod, counting: DayCounting): number {
  const from = latest(latest(row.start, line.start), order.start);
  const to = earliest(earliest(row.end, line.end), order.end);
  return countDays(from, to, counting);
}

/**
 * Percent of `base` for the row's share of the line's days. A line of no days (a sale, or a
 * period of zero length) takes the whole percent when the row is valid at its start rather
 * than becoming free or undefined.
 */
export function percentOfDays(row: DiscountRow, line: PricedLine, base: Decimal, overlap: number): Decimal {
  if (line.rentDays > 0) return mulDiv(checked(base * BigInt(overlap)), row.ruleValue, SCALE * 100n * BigInt(line.rentDays));
  const at = line.start;
  const valid = at === null || ((row.start === null || row.start <= at) && (row.coverEnd === null || at < row.coverEnd));
  return valid ? mulDiv(base, row.ruleValue, SCALE * 100n) : ZERO;
}

/** A hand-typed amount, at most the line's share of it for the row's days. */
export function manualShare(row: DiscountRow, line: PricedLine, base: Decimal, overlap: number): Decimal {
  if (line.rentDays <= 0) return row.amount;
  return minOf(row.amount, mulDiv(base, BigInt(overlap), BigInt(line.rentDays)));
}

/** What one row takes off an item whose price is `base`. */
export function rowDiscount(
  row: DiscountRow,
  item: PricedLine,
  base: Decimal,
  order: OrderPeriod,
  counting: DayCounting,
): Decimal {
  const limited = row.item !== null;
  let amount: Decimal;
  if (row.mode === 'percent') amount = percentOfDays(row, item, base, overlapDays(row, item, order, counting));
  else if (!limited) return ZERO;
  else if (row.mode === 'price') amount = row.ruleValue;
  else amount = manualShare(row, item, base, overlapDays(row, item, order, counting));
  return minOf(base, amount);
}

export function discountedItemPrice(
  item: PricedLine,
  rows: DiscountRow[],
  combine: boolean,
  order: OrderPeriod,
  counting: DayCounting,
): Decimal {
  if (combine) {
    let total = ZERO;
    for (const row of rows) if (appliesToItem(row, item)) total += rowDiscount(row, item, item.price, order, counting);
    return maxOf(item.price - total, ZERO);
  }
  // Not combining: the item's own percentages first, then the rest on what remains.
  let own = ZERO;
  for (const row of rows) {
    if (row.item !== null && row.mode === 'percent' && appliesToItem(row, item)) {
      own += rowDiscount(row, item, item.price, order, counting);
    }
  }
  const remaining = maxOf(item.price - own, ZERO);
  let rest = ZERO;
  for (const row of rows) {
    if (!appliesToItem(row, item)) continue;
    if (row.item === null || row.ruleMissing || row.mode === 'price') {
      rest += rowDiscount(row, item, remaining, order, counting);
    }
  }
  return maxOf(remaining - rest, ZERO);
}

/** Services are reduced only by percentage rules. */
export function discountedServicePrice(service: PricedLine, rows: DiscountRow[]): Decimal {
  let total = ZERO;
  for (const row of rows) {
    if (row.manual || row.mode !== 'percent' || !appliesToService(row, service)) continue;
    total += minOf(service.price, mulDiv(service.price, row.ruleValue, SCALE * 100n));
  }
  return maxOf(service.price - total, ZERO);
}
