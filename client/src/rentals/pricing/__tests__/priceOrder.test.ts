// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  endForDefaultPeriod,
  type PeriodContext,
  periodAtEnd,
  periodForAmount,
  periodForTotalDays,
  periodForWorkDays,
  type PriceInput,
  priceOrder,
  repriceSet,
  type RepriceSetInput,
} from '..';
import { loadCaseFiles, type PricingCase } from './caseTable';

interface PeriodCaseInput {
  order: PriceInput;
  context: PeriodContext;
  ask: { total_days?: unknown; work_days?: unknown; amount?: unknown; default_period?: unknown };
}

function run({ kind = 'order', input }: PricingCase): object {
  if (kind === 'order') return priceOrder(input as PriceInput);
  if (kind === 'set') return { lines: repriceSet(input as unknown as RepriceSetInput) };
  if (kind === 'period') {
    const { order, context, ask } = input as unknown as PeriodCaseInput;
    if ('default_period' in ask) return { end: endForDefaultPeriod(order, ask.default_period) };
    if ('total_days' in ask) return periodForTotalDays(order, context, ask.total_days);
    if ('work_days' in ask) return periodForWorkDays(order, context, ask.work_days);
    if ('amount' in ask) return periodForAmount(order, context, ask.amount);
    return periodAtEnd(order, context);
  }
  throw new Error(`unknown case kind ${kind}`);
}

/** Only the keys a case names are compared. */
function pick(actual: object, expected: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.keys(expected).map((key) => [key, (actual as Record<string, unknown>)[key]]));
}

describe.each(loadCaseFiles())('case table $file', ({ cases }) => {
  it.each(cases)('$name', (entry) => {
    if (entry.expected_error !== undefined) expect(() => run(entry)).toThrow(entry.expected_error);
    else expect(pick(run(entry), entry.expected ?? {})).toEqual(entry.expected);
  });
});
