import { describe, expect, it } from 'vitest';
import { parsePercent, subleaseErrors, type SubleaseDraft } from '../utils/subleaseRules';

const valid: SubleaseDraft = { user: 7, percent: '30', start_at: '', end_at: '' };

describe('sublease period dialog', () => {
  it.each([
    ['30', '30'],
    ['12,5', '12.5'],
    [' 0 ', '0'],
    ['100', '100'],
    [100, '100'],
    ['.5', '.5'],
    ['100.01', null],
    ['-1', null],
    ['1e2', null],
    ['abc', null],
    ['', null],
    [null, null],
  ])('share %j is sent as %j', (typed, sent) => {
    expect(parsePercent(typed)).toBe(sent);
  });

  it.each<[string, Partial<SubleaseDraft>, Record<string, string>]>([
    ['a partner and a share, no days: from the beginning until now', {}, {}],
    ['open start with an end', { end_at: '2024-05-01' }, {}],
    ['one-day period', { start_at: '2024-05-01', end_at: '2024-05-01' }, {}],
    ['no partner', { user: null }, { user: 'errors.required' }],
    ['no share', { percent: '' }, { percent: 'errors.required' }],
    ['share above 100', { percent: '101' }, { percent: 'catalog.sublease_tab.invalid_percent' }],
    ['end before start', { start_at: '2024-05-02', end_at: '2024-05-01' }, { end_at: 'catalog.sublease_tab.end_before_start' }],
    ['nothing filled', { user: undefined, percent: undefined, start_at: null, end_at: null }, { user: 'errors.required', percent: 'errors.required' }],
  ])('%s', (_case, change, errors) => {
    expect(subleaseErrors({ ...valid, ...change })).toEqual(errors);
  });
});
