import { describe, expect, it } from 'vitest';
import { PAGE_TITLES } from '../titles/pageTitles';
import { orderTitlePatterns, titleFor } from '../titles/titleFor';
import { FilterMemory } from '../utils/FilterMemory';
import { hasNumericParams } from '../utils/hasNumericParams';
import { isSubleaseAllowedPath } from '../utils/isSubleaseAllowedPath';

describe('page titles', () => {
  it.each([
    ['/orders/15/payments/add', 'Новый платёж'],
    ['/clients/3/rents', 'Клиент #3'],
    ['/clients/3/edit', 'Редактирование клиента #3'],
    ['/clients/add', 'Новый клиент'],
    ['/orders/inrent', 'Аренды · В аренде'],
    ['/orders/15', 'Аренда #15'],
    ['/orders/7/deliveries/9', 'Доставка #9'],
    ['/catalog/schedule', 'Каталог · График занятости'],
    ['/settings/rental-points', 'Настройки · Пункты проката'],
    ['/settings/roles/add', 'Новая роль'],
    ['/finance/metrics/cash', 'Финансы · Cash flow'],
    ['/shop/42', 'Магазин · Продажа #42'],
    ['/geolocation/4/trips/8', 'GPS · Поездка #8'],
    ['/dashboard', 'Главная'],
    ['/somewhere/else', 'Tovu'],
    ['/', 'Tovu'],
  ])('%s → %s', (path, title) => {
    expect(titleFor(path)).toBe(title);
  });

  it('fixed segments win over parameters at equal length; longer patterns come first', () => {
    const patterns = orderTitlePatterns({ 'a/:id': 'param', 'a/add': 'fixed', a: 'short', 'a/:id/b/c': 'long' });
    expect(patterns.map((pattern) => pattern.title)).toEqual(['long', 'fixed', 'param', 'short']);
    expect(titleFor('/a/add', patterns)).toBe('fixed');
    expect(titleFor('/a/5/x', patterns)).toBe('param');
  });

  it('every title parameter is a parameter of its pattern', () => {
    for (const [pattern, title] of Object.entries(PAGE_TITLES)) {
      for (const [, name] of title.matchAll(/\{(\w+)\}/g)) expect(pattern).toContain(`:${name}`);
    }
  });
});

describe('filter memory', () => {
  it('restores the query a path was pushed with when it is given as a plain path', () => {
    const memory = new FilterMemory();
    memory.record('/clients', '?search=Ivan&page=2', 'PUSH');
    memory.record('/orders/all', '?status=1', 'REPLACE');
    expect(memory.resolve('/clients')).toBe('/clients?search=Ivan&page=2');
    expect(memory.resolve('/clients?page=1')).toBe('/clients?page=1');
    expect(memory.resolve('/orders/all')).toBe('/orders/all');
    expect(memory.resolve(-1)).toBe(-1);
    const location = { pathname: '/clients' };
    expect(memory.resolve(location)).toBe(location);
  });
});

describe('guards', () => {
  it.each([
    [{ id: '15' }, ['id'], true],
    [{ id: 'abc' }, ['id'], false],
    [{ id: '1e3' }, ['id'], false],
    [{ orderId: '1', id: '' }, ['orderId', 'id'], false],
    [{}, ['id'], false],
  ])('numeric params %j of %j → %s', (params, names, expected) => {
    expect(hasNumericParams(params, names)).toBe(expected);
  });

  it.each([
    ['/sublease', true],
    ['/profile/theme', true],
    ['/notifications', true],
    ['/orders', false],
    ['/profiles', false],
  ])('a sublease-only user may open %s: %s', (path, expected) => {
    expect(isSubleaseAllowedPath(path)).toBe(expected);
  });
});
