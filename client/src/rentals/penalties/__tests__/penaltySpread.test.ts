import { describe, expect, it } from 'vitest';
import { formatDecimal, parseDecimal } from '../../pricing/utils/decimal';
import type { PaymentScheduleDay } from '../../schedule/types/Schedule';
import { autoSwitchLocked, paidPenaltyDays, penaltyPaid, rentalDays } from '../utils/penaltyRules';
import { penaltySchedules, spreadPenalty } from '../utils/spreadPenalty';

const paidDays = (entries: Record<string, string>) => new Map(Object.entries(entries).map(([day, amount]) => [day, parseDecimal(amount)!]));
const D1 = '2026-03-01';
const D2 = '2026-03-02';
const D3 = '2026-03-03';

describe('spreading a penalty over ticked days', () => {
  it.each<[string, unknown, string[], Record<string, string>, Record<string, string>, string | null]>([
    ['1000.00 over 3 days: the first ticked takes the extra cent', '1000.00', [D1, D2, D3], {}, { [D1]: '333.34', [D2]: '333.33', [D3]: '333.33' }, null],
    ['remainder cents follow the tick order, not the date', '1000', [D3, D1, D2], {}, { [D3]: '333.34', [D1]: '333.33', [D2]: '333.33' }, null],
    ['two remainder cents go to the first two ticked', '0.05', [D2, D1, D3], {}, { [D2]: '0.02', [D1]: '0.02', [D3]: '0.01' }, null],
    ['a paid day keeps its amount', '1000', [D1, D2, D3], { [D1]: '400' }, { [D1]: '400.00', [D2]: '300.00', [D3]: '300.00' }, null],
    ['exactly the paid part', '400', [D1], { [D1]: '400' }, { [D1]: '400.00' }, null],
    ['below the paid part is refused', '399.99', [D1, D2], { [D1]: '400' }, { [D1]: '400.00' }, 'min_amount'],
    ['an unspread rest is refused', '1000', [], { [D1]: '400' }, { [D1]: '400.00' }, 'distribute'],
    ['no days ticked', '10', [], {}, {}, 'distribute'],
    ['a double tick counts once', '10', [D1, D1, D2], {}, { [D1]: '5.00', [D2]: '5.00' }, null],
    ['fewer cents than days leaves some days at 0', '0.01', [D1, D2], {}, { [D1]: '0.01', [D2]: '0.00' }, null],
    ['empty amount', '', [D1], {}, {}, 'amount'],
    ['zero', '0', [D1], {}, {}, 'amount'],
    ['negative', '-5', [D1], {}, {}, 'amount'],
    ['a fraction of a cent', '10.005', [D1], {}, {}, 'amount'],
    ['not a number', 'abc', [D1], {}, {}, 'amount'],
    // Binary fractions lose the last cent of an amount this large.
    ['a large amount stays exact', '90071992547409.93', [D1, D2], {}, { [D1]: '45035996273704.97', [D2]: '45035996273704.96' }, null],
  ])('%s', (_name, amount, ticked, paid, expected, problem) => {
    const result = spreadPenalty(amount, ticked, paidDays(paid));
    expect(result.problem).toBe(problem);
    if (problem === 'amount') return;
    expect(Object.fromEntries([...result.days].map(([day, value]) => [day, formatDecimal(value, 2)]))).toEqual(expected);
  });

  it('saves the days sorted by date, without days of 0, keeping known row ids', () => {
    const { days } = spreadPenalty('0.03', [D3, D1, D2, '2026-03-04'], new Map());
    expect(penaltySchedules(days, new Map([[D3, 7]]))).toEqual([
      { date: D1, amount: '0.01' },
      { date: D2, amount: '0.01' },
      { id: 7, date: D3, amount: '0.01' },
    ]);
  });
});

const row = (extra: Partial<PaymentScheduleDay>): PaymentScheduleDay => ({ id: 1, date: D1, amount: '0', amount_transaction: '0', weekend: false, request_penalty: null, ...extra });

describe('penalty rules', () => {
  const rows = [
    row({ date: D1, amount: '400', amount_transaction: '400', request_penalty: 5 }),
    row({ date: D2, amount: '300', amount_transaction: '500', request_penalty: 5 }),
    row({ date: D3, amount: '300', amount_transaction: '0', request_penalty: 5 }),
    row({ date: D1, amount: '1000', amount_transaction: '1000', request_penalty: null }),
    row({ date: D2, amount: '50', amount_transaction: '50', request_penalty: 6 }),
  ];

  it('paid part counts only rows of that penalty, each at most its amount', () => {
    expect(formatDecimal(penaltyPaid(5, rows), 2)).toBe('700.00');
    expect(formatDecimal(penaltyPaid(9, rows), 2)).toBe('0.00');
    expect([...paidPenaltyDays(5, rows).keys()]).toEqual([D1, D2]);
    expect(paidPenaltyDays(null, rows).size).toBe(0);
  });

  it.each([
    ['read-only order', true, true, true, true],
    ['superuser', false, true, false, false],
    ['manager without access', false, false, false, true],
    ['manager with access', false, false, true, false],
  ])('automatic switch: %s', (_name, readOnly, superuser, access, locked) => expect(autoSwitchLocked(readOnly, superuser, access)).toBe(locked));

  it('lists the rental days on the tenant clock, up to today without an end', () => {
    expect(rentalDays('2026-02-27T10:00:00+05:00', '2026-03-02T09:00:00+05:00', '2026-12-01')).toEqual(['2026-02-27', '2026-02-28', D1, '2026-03-02']);
    expect(rentalDays('2026-03-01T10:00:00+05:00', null, D2)).toEqual([D1, D2]);
    expect(rentalDays(null, null, D2)).toEqual([]);
  });
});
