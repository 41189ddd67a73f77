import { describe, expect, it } from 'vitest';
import { amountProblem, durationProblem, priceOrder, tryPriceOrder, type PriceInput } from '..';

const START = '2026-01-01T00:00:00Z';
const FAR = '9999-01-01T00:00:00Z';
// The largest price a field takes, charged per millisecond for eight thousand years.
const huge = { key: 'huge', id: 1, tarif_price: '999999999999999', tarif_duration: '0 00:00:00.001', start_at: START, end_at: FAR };
const plain = { key: 'plain', id: 2, tarif_price: '2500', tarif_duration: '1 00:00:00', start_at: START, end_at: '2026-01-03T00:00:00Z' };
const order = (changes: PriceInput): PriceInput => ({ rent_start: START, rent_end: FAR, ...changes });

describe('pricing that never throws', () => {
  it.each<[string, PriceInput, string[], string[]]>([
    ['a line beyond what can be counted, beside an ordinary one', order({ inventories: [huge, plain] }), ['huge'], []],
    ['the same line with tax on top', order({ inventories: [huge], tax_percent: '12' }), ['huge'], []],
    ['a service line beyond what can be counted', order({ services: [{ ...huge, key: 's1' }] }), [], ['s1']],
    ['a discount row over such a line', order({ inventories: [huge], discounts: [{ id: 1, type: 1, discount_amount: '5', destination: 0 }] }), ['huge'], []],
  ])('%s: names the fields at fault', (_name, input, lineKeys, serviceKeys) => {
    expect(() => priceOrder(input)).toThrow();
    expect(tryPriceOrder(input)).toEqual({ output: null, failure: { lineKeys, serviceKeys } });
  });

  it('an order it can count is priced as by the engine', () => {
    const input = order({ rent_end: '2026-01-03T00:00:00Z', inventories: [plain] });
    expect(tryPriceOrder(input)).toEqual({ output: priceOrder(input), failure: null });
    expect(tryPriceOrder(input).output?.priceDiscount).toBe('5000.00');
  });
});

describe('typed amounts and durations that cannot be priced', () => {
  it.each<[unknown, ReturnType<typeof amountProblem>]>([
    ['', null],
    ['1250', null],
    ['12 500,50', null],
    ['1e3', null],
    ['-1', 'negative'],
    ['abc', 'invalid'],
    ['.', 'invalid'],
    [Number.POSITIVE_INFINITY, 'invalid'],
    ['123456789012345678901234567890', 'range'],
    ['1000000000000001', 'range'],
  ])('amount %j: %s', (value, problem) => expect(amountProblem(value)).toBe(problem));

  it.each<[unknown, ReturnType<typeof durationProblem>]>([
    ['', null],
    ['1 00:00:00', null],
    ['0 00:00:00', null],
    ['3600', null],
    ['one day', 'invalid'],
    ['-1 00:00:00', 'negative'],
  ])('duration %j: %s', (value, problem) => expect(durationProblem(value)).toBe(problem));
});
