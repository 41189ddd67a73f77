import type { Lenient, PriceInput } from '../types/PriceInput';
import { type Decimal, divRound, formatDecimal, parseDecimal, SCALE } from '../utils/decimal';
import { formatMoment } from '../utils/formatMoment';
import { ceilDivInt, DAY_MS, dayOf, floorDivInt, formatDay, midnightOf, parseDay, parseMoment, timeOfDay } from '../utils/moments';
import { readFlag, readInteger, readMoney } from '../utils/readers';
import { countDays } from './DayCounting';
import { moveOrderEnd } from './moveOrderEnd';
import { priceOrder, readDayCounting } from './priceOrder';

export const MAX_DAYS = 3650;

/** Work-schedule pattern of a daily order. */
export interface WorkPattern {
  work_days?: Lenient;
  rest_days?: Lenient;
  /** Monday = 0 … Sunday = 6. */
  rest_weekdays?: Lenient[] | null;
}

export interface PeriodContext {
  /** Days marked in the payment schedule ("YYYY-MM-DD" → true for a day off, false for a working day). */
  schedule?: Record<string, Lenient> | null;
  pattern?: WorkPattern | null;
  /** The first day is free unless the schedule marks it as a working day. */
  free_first_day?: Lenient;
}

export interface PeriodResult {
  /** The order's end, as stored ("…Z"); null without a start. */
  end: string | null;
  total_days: number;
  work_days: number;
  rest_dates: string[];
  /** Seconds of the days off inside the period. */
  rest_duration: number;
  /** The amount due at that end. */
  amount: string;
  /** The amount does not depend on the number of days. */
  no_effect: boolean;
  /** The amount reached differs from the one asked for. */
  rounded: boolean;
}

interface DayContext {
  input: PriceInput;
  offsetMs: number;
  daily: boolean;
  start: number | null;
  startDay: number;
  endClockMs: number;
  marks: Map<number, boolean>;
  freeFirstDay: boolean;
  work: number;
  rest: number;
  restWeekdays: Set<number>;
}

function readContext(input: PriceInput, context: PeriodContext): DayContext {
  const { offsetMs, daily } = readDayCounting(input);
  const start = parseMoment(input.rent_start, offsetMs)?.at ?? null;
  const end = parseMoment(input.rent_end, offsetMs)?.at ?? null;
  const marks = new Map<number, boolean>();
  for (const [date, mark] of Object.entries(context.schedule ?? {})) {
    const day = parseDay(date);
    if (day !== null) marks.set(day, readFlag(mark));
  }
  const startDay = start === null ? 0 : dayOf(start, offsetMs);
  const pattern = context.pattern ?? {};
  const restWeekdays = new Set(
    (Array.isArray(pattern.rest_weekdays) ? pattern.rest_weekdays : []).map((day) => readInteger(day, -1)),
  );
  return {
    input,
    offsetMs,
    daily,
    start,
    startDay,
    endClockMs: end === null ? 0 : Math.floor(timeOfDay(end, offsetMs) / 60_000) * 60_000,
    marks,
    freeFirstDay: readFlag(context.free_first_day, marks.get(startDay) !== false),
    work: readInteger(pattern.work_days, 0),
    rest: readInteger(pattern.rest_days, 0),
    restWeekdays,
  };
}

function patternRest(ctx: DayContext, index: number): boolean {
  if (ctx.rest <= 0) return false;
  if (ctx.work + ctx.rest === 7) {
    // 1970-01-01 was a Thursday; Monday = 0.
    const weekday = (((ctx.startDay + index + 3) % 7) + 7) % 7;
    return ctx.restWeekdays.size > 0 ? ctx.restWeekdays.has(weekday) : weekday >= 7 - ctx.rest;
  }
  // A cycle of work days then rest days; a pattern without work days rests nowhere.
  if (ctx.work <= 0) return false;
  return Math.floor(index / ctx.work) % 2 === 1;
}

/** Whether day `index` (0 = the start's day) of a period of `counted` days is a day off. */
export function isDayOff(ctx: DayContext, index: number, counted: number): boolean {
  if (index === 0) {
    if (counted === 1) return patternRest(ctx, 0);
    if (ctx.freeFirstDay) return true;
  }
  const mark = ctx.marks.get(ctx.startDay + index);
  return mark ?? patternRest(ctx, index);
}

interface DaysAtEnd {
  total: number;
  work: number;
  restDays: number[];
  restSeconds: number;
}

function daysAt(ctx: DayContext, end: number | null): DaysAtEnd {
  const total = countDays(ctx.start, end, { daily: ctx.daily, offsetMs: ctx.offsetMs, restDays: [] });
  if (!ctx.daily || ctx.start === null || end === null) return { total, work: total, restDays: [], restSeconds: 0 };
  const restDays: number[] = [];
  let restMs = 0;
  for (let index = 0; index < total; index += 1) {
    if (!isDayOff(ctx, index, total)) continue;
    const day = ctx.startDay + index;
    restDays.push(day);
    const from = Math.max(midnightOf(day, ctx.offsetMs), ctx.start);
    const to = Math.min(midnightOf(day + 1, ctx.offsetMs), end);
    restMs += Math.max(to - from, 0);
  }
  return { total, work: total - restDays.length, restDays, restSeconds: floorDivInt(restMs, 1000) };
}

/** A day count asked for: rounded half up and kept within 1…3650 (unreadable input is 1). */
export function readDayCount(value: unknown): number {
  const parsed = parseDecimal(value);
  if (parsed === null) return 1;
  const rounded = divRound(parsed, SCALE);
  return Number(rounded < 1n ? 1n : rounded > BigInt(MAX_DAYS) ? BigInt(MAX_DAYS) : rounded);
}

/** The end that gives `days` total days (null without a start). */
export function endForTotalDays(ctx: DayContext, days: number): number | null {
  if (ctx.start === null) return null;
  if (!ctx.daily) return ctx.start + days * DAY_MS;
  let end = midnightOf(ctx.startDay + days - 1, ctx.offsetMs) + ctx.endClockMs;
  if (end <= ctx.start) end = midnightOf(ctx.startDay + days, ctx.offsetMs);
  const counting = { daily: true, offsetMs: ctx.offsetMs, restDays: [] };
  for (let attempt = 0; attempt < 3; attempt += 1) {
    const counted = countDays(ctx.start, end, counting);
    if (counted === days) break;
    end += counted < days ? DAY_MS : -DAY_MS;
  }
  return end;
}

function inputAtEnd(ctx: DayContext, end: number, days: DaysAtEnd): PriceInput {
  const moved = moveOrderEnd(ctx.input, end, ctx.offsetMs);
  if (!ctx.daily) return moved;
  return { ...moved, rest_dates: days.restDays.map(formatDay), rest_duration: days.restSeconds };
}

function amountAt(ctx: DayContext, end: number | null): Decimal {
  if (end === null) return readMoney(priceOrder(ctx.input).priceDiscount);
  return readMoney(priceOrder(inputAtEnd(ctx, end, daysAt(ctx, end))).priceDiscount);
}

function resultAt(ctx: DayContext, end: number | null, extra: Partial<PeriodResult> = {}): PeriodResult {
  const days = daysAt(ctx, end);
  return {
    end: end === null ? null : formatMoment(end),
    total_days: days.total,
    work_days: days.work,
    rest_dates: days.restDays.map(formatDay),
    rest_duration: days.restSeconds,
    amount: formatDecimal(amountAt(ctx, end), 2),
    no_effect: false,
    rounded: false,
    ...extra,
  };
}

/** The order's end, days and amount for a number of total days. */
export function periodForTotalDays(input: PriceInput, context: PeriodContext, days: unknown): PeriodResult {
  const ctx = readContext(input, context);
  return resultAt(ctx, endForTotalDays(ctx, readDayCount(days)));
}

/** The shortest period that holds a number of working days (at most 3650 days). */
export function periodForWorkDays(input: PriceInput, context: PeriodContext, workDays: unknown): PeriodResult {
  const ctx = readContext(input, context);
  const wanted = readDayCount(workDays);
  if (!ctx.daily) return resultAt(ctx, endForTotalDays(ctx, wanted));
  let found = MAX_DAYS;
  let workingAfterFirst = 0;
  for (let total = 1; total <= MAX_DAYS; total += 1) {
    const working = workingAfterFirst + (isDayOff(ctx, 0, total) ? 0 : 1);
    if (working >= wanted) {
      found = total;
      break;
    }
    if (!isDayOff(ctx, total, total + 1)) workingAfterFirst += 1;
  }
  return resultAt(ctx, endForTotalDays(ctx, found));
}

/** The longest period whose amount is not above `amount` (binary search over 1…3650 days). */
export function periodForAmount(input: PriceInput, context: PeriodContext, amount: unknown): PeriodResult {
  const ctx = readContext(input, context);
  const target = readMoney(amount);
  const amountFor = (days: number) => amountAt(ctx, endForTotalDays(ctx, days));
  const first = amountFor(1);
  const last = amountFor(MAX_DAYS);
  if (first === last) {
    const current = parseMoment(input.rent_end, ctx.offsetMs)?.at ?? null;
    return resultAt(ctx, ctx.start === null ? null : current, { no_effect: true });
  }
  let days: number;
  if (first > target) days = 1;
  else if (last <= target) days = MAX_DAYS;
  else {
    let low = 1;
    let high = MAX_DAYS;
    while (high - low > 1) {
      const middle = (low + high) >> 1;
      if (amountFor(middle) <= target) low = middle;
      else high = middle;
    }
    days = low;
  }
  const result = resultAt(ctx, endForTotalDays(ctx, days));
  return { ...result, rounded: readMoney(result.amount) !== target };
}

/** The order's current end, days and amount. */
export function periodAtEnd(input: PriceInput, context: PeriodContext): PeriodResult {
  const ctx = readContext(input, context);
  return resultAt(ctx, ctx.start === null ? null : (parseMoment(input.rent_end, ctx.offsetMs)?.at ?? null));
}

/**
 * The end a default time period snaps to: start + t × max(1, ceil(d / t)). A period of no
 * length (or an order without dates) leaves the end as it is.
 */
export function endForDefaultPeriod(input: PriceInput, periodSeconds: unknown): string | null {
  const { offsetMs } = readDayCounting(input);
  const start = parseMoment(input.rent_start, offsetMs)?.at ?? null;
  const end = parseMoment(input.rent_end, offsetMs)?.at ?? null;
  const seconds = parseDecimal(periodSeconds);
  const periodMs = seconds === null ? 0 : Number(divRound(seconds, 1000n));
  if (start === null || !(periodMs > 0) || !Number.isSafeInteger(periodMs)) return end === null ? null : formatMoment(end);
  const span = end === null ? 0 : end - start;
  const periods = Math.max(1, ceilDivInt(span, periodMs));
  return formatMoment(start + periods * periodMs);
}
