import { describe, expect, it } from 'vitest';
import { clientStanding, type RatingRule } from '../utils/clientStanding';

const ratings: Record<string, RatingRule> = {
  1: { id: 1, blacklist: false, debt_limit: null },
  2: { id: 2, blacklist: true, debt_limit: '' },
  3: { id: 3, blacklist: false, debt_limit: '5000.00' },
  4: { id: 4, debt_limit: 'not a number' },
};

describe('client standing on an order', () => {
  const cases: Array<[string, { overdue: unknown; setting: unknown; ticks?: Array<{ tick: number } | number> }, { blacklisted: boolean; debtor: boolean; overLimit: boolean }]> = [
    ['no overdue debt, no limit', { overdue: '0.00', setting: null }, { blacklisted: false, debtor: false, overLimit: false }],
    ['empty and missing amounts count as nothing', { overdue: '', setting: undefined }, { blacklisted: false, debtor: false, overLimit: false }],
    ['any overdue debt exceeds a missing limit', { overdue: '0.01', setting: null }, { blacklisted: false, debtor: true, overLimit: true }],
    ['a debt equal to the limit does not exceed it', { overdue: '1000.10', setting: 1000.1 }, { blacklisted: false, debtor: true, overLimit: false }],
    ['a cent above the limit exceeds it', { overdue: '1000.11', setting: '1000.10' }, { blacklisted: false, debtor: true, overLimit: true }],
    ['a rating raises the tenant limit', { overdue: '4999.99', setting: '1000', ticks: [{ tick: 3 }] }, { blacklisted: false, debtor: true, overLimit: false }],
    ['the tenant limit holds when it is larger than the rating', { overdue: '5500', setting: '6000', ticks: [{ tick: 3 }] }, { blacklisted: false, debtor: true, overLimit: false }],
    ['ratings with empty or odd limits do not lower the tenant limit', { overdue: '900', setting: '1000', ticks: [{ tick: 1 }, { tick: 4 }] }, { blacklisted: false, debtor: true, overLimit: false }],
    ['a blacklist rating marks the client', { overdue: null, setting: null, ticks: [{ tick: 1 }, { tick: 2 }] }, { blacklisted: true, debtor: false, overLimit: false }],
    ['ratings given as plain ids are read too', { overdue: '10', setting: '5', ticks: [2] }, { blacklisted: true, debtor: true, overLimit: true }],
    ['an unknown rating is ignored', { overdue: '10', setting: '5', ticks: [{ tick: 99 }] }, { blacklisted: false, debtor: true, overLimit: true }],
    // Whole cents through a binary fraction make these two equal.
    ['a cent above a limit near a quadrillion exceeds it', { overdue: '999999999999999.99', setting: '999999999999999.98' }, { blacklisted: false, debtor: true, overLimit: true }],
  ];

  it.each(cases)('%s', (_name, { overdue, setting, ticks }, expected) => {
    const standing = clientStanding({ overdue_rentals_amount: overdue, ticks }, ratings, setting);
    expect({ blacklisted: standing.blacklisted, debtor: standing.debtor, overLimit: standing.overLimit }).toEqual(expected);
  });
});
