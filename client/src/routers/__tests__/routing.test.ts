import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import en from '../../../public/locales/en/translation.json';
import kk from '../../../public/locales/kk/translation.json';
import ru from '../../../public/locales/ru/translation.json';
import { i18next, initI18n } from '../../services/core/i18n/i18n';
import { TITLED_PATTERNS, titleKey } from '../titles/pageTitles';
import { orderTitlePatterns, titleFor } from '../titles/titleFor';
import { FilterMemory } from '../utils/FilterMemory';
import { hasNumericParams } from '../utils/hasNumericParams';
import { isSubleaseAllowedPath } from '../utils/isSubleaseAllowedPath';

beforeAll(async () => {
  await initI18n();
  i18next.addResourceBundle('en', 'translation', en, true, true);
  i18next.addResourceBundle('kk', 'translation', kk, true, true);
});
afterAll(() => i18next.changeLanguage('ru'));

const lookup = (catalogue: object, key: string): unknown =>
  key.split('.').reduce<unknown>((node, part) => (node as Record<string, unknown> | undefined)?.[part], catalogue);

describe('page titles', () => {
  it.each([
    ['/orders/15/payments/add', 'Новый платёж', 'New payment', 'Жаңа төлем'],
    ['/clients/3/rents', 'Клиент #3', 'Client #3', 'Клиент #3'],
    ['/clients/3/edit', 'Редактирование клиента #3', 'Editing client #3', 'Клиентті өңдеу #3'],
    ['/clients/add', 'Новый клиент', 'New client', 'Жаңа клиент'],
    ['/orders/inrent', 'Аренды · В аренде', 'Rentals · In rent', 'Жалдаулар · Жалдауда'],
    ['/orders/15', 'Аренда #15', 'Rental #15', 'Жалдау #15'],
    ['/orders/7/deliveries/9', 'Доставка #9', 'Delivery #9', 'Жеткізу #9'],
    ['/catalog/schedule', 'Каталог · График занятости', 'Catalogue · Schedule', 'Каталог · Бос еместік кестесі'],
    ['/settings/rental-points', 'Настройки · Пункты проката', 'Settings · Rental points', 'Баптаулар · Прокат пункттері'],
    ['/settings/roles/add', 'Новая роль', 'New role', 'Жаңа рөл'],
    ['/finance/metrics/cash', 'Финансы · Движение денег', 'Finance · Cash flow', 'Қаржы · Ақша қозғалысы'],
    ['/shop/42', 'Магазин · Продажа #42', 'Shop · Sale #42', 'Дүкен · Сату #42'],
    ['/geolocation/4/trips/8', 'GPS · Поездка #8', 'GPS · Trip #8', 'GPS · Сапар #8'],
    ['/orders/%3Cb%3E', 'Аренда #<b>', 'Rental #<b>', 'Жалдау #<b>'],
    ['/dashboard', 'Главная', 'Home', 'Басты бет'],
    ['/somewhere/else', 'Tovu', 'Tovu', 'Tovu'],
    ['/', 'Tovu', 'Tovu', 'Tovu'],
  ])('%s → %s / %s / %s', async (path, russian, english, kazakh) => {
    await i18next.changeLanguage('ru');
    expect(titleFor(path)).toBe(russian);
    await i18next.changeLanguage('en');
    expect(titleFor(path)).toBe(english);
    await i18next.changeLanguage('kk');
    expect(titleFor(path)).toBe(kazakh);
  });

  it('fixed segments win over parameters at equal length; longer patterns come first', () => {
    const patterns = orderTitlePatterns(['a/:id', 'a/add', 'a', 'a/:id/b/c']);
    const names: Record<string, string> = {
      'page_title.a_id': 'param', 'page_title.a_add': 'fixed', 'page_title.a': 'short', 'page_title.a_id_b_c': 'long',
    };
    const t = (key: string) => names[key];
    expect(patterns.map((pattern) => names[pattern.key])).toEqual(['long', 'fixed', 'param', 'short']);
    expect(titleFor('/a/add', patterns, t)).toBe('fixed');
    expect(titleFor('/a/5/x', patterns, t)).toBe('param');
  });

  it('every pattern has its own key, a Russian and an English title, using only its own parameters', () => {
    const keys = TITLED_PATTERNS.map(titleKey);
    expect(new Set(keys).size).toBe(keys.length);
    TITLED_PATTERNS.forEach((pattern, i) => {
      for (const catalogue of [ru, en, kk]) {
        const title = lookup(catalogue, keys[i]);
        expect(typeof title, `${keys[i]}`).toBe('string');
        for (const [, name] of (title as string).matchAll(/\{\{(\w+)\}\}/g)) expect(pattern).toContain(`:${name}`);
      }
    });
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
