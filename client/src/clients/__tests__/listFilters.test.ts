import { describe, expect, it } from 'vitest';
import { changeFilters, filtersKey, listParams, readFilters, repeatRentalsPercent, statsParams } from '../utils/listFilters';

describe('client list filters', () => {
  it('reads known keys from the address, drops empties and defaults paging', () => {
    const filters = readFilters(new URLSearchParams('search=%20Иван%20&type=0&ticks=&foo=1&page=abc'));
    expect(filters).toEqual({ search: 'Иван', type: '0', page: '1', pageSize: '10' });
  });

  it.each([
    [{ search: '7788' }, { page: '1', pageSize: '20', type: '1', search: '7788' }],
    [{ page: 4 }, { page: '4', pageSize: '20', type: '1' }],
    [{ type: '' }, { page: '1', pageSize: '20' }],
    [{ ticks: null, attraction: 3 }, { page: '1', pageSize: '20', type: '1', attraction: '3' }],
  ])('a change %j gives %j', (change, expected) => {
    expect(changeFilters({ page: '3', pageSize: '20', type: '1' }, change)).toEqual(expected);
  });

  it('sends paging as numbers and leaves paging out of the statistics', () => {
    const filters = { page: '2', pageSize: '50', search: 'a', type: '1' };
    expect(listParams(filters)).toEqual({ page: 2, pageSize: 50, search: 'a', type: '1' });
    expect(statsParams(filters)).toEqual({ search: 'a', type: '1' });
  });

  it('an unchanged request has the same key whatever the key order', () => {
    expect(filtersKey({ a: '1', b: 2 })).toBe(filtersKey({ b: '2', a: 1 }));
    expect(filtersKey({ a: '1' })).not.toBe(filtersKey({ a: '2' }));
  });

  it.each([
    [{ count: 10, multiple: 3 }, '30%'],
    [{ count: 3, multiple: 2 }, '67%'],
    [{ count: 10, multiple: 0 }, '0%'],
    [{ count: 10 }, '0%'],
    [{ count: 0, multiple: 0 }, '0%'],
    [null, '0%'],
  ])('repeat rentals of %j is %s', (stats, expected) => expect(repeatRentalsPercent(stats)).toBe(expected));
});
