// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { priceOrder, type PriceInput } from '..';
import { loadCaseFiles } from './caseTable';

/** Only the keys a case names are compared. */
function pick(actual: object, expected: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.keys(expected).map((key) => [key, (actual as Record<string, unknown>)[key]]));
}

describe.each(loadCaseFiles())('case table $file', ({ cases }) => {
  const runnable = cases.filter((entry) => (entry.kind ?? 'order') === 'order');
  it.skipIf(runnable.length === 0).each(runnable)('$name', ({ input, expected }) => {
    expect(pick(priceOrder(input as PriceInput), expected)).toEqual(expected);
  });
});
