import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../services/core/api/ApiClient';
import { createCatalogServices } from '../services/catalogServices';
import { dayStartIso, insuranceValid, parseAmount } from '../utils/insuranceRules';

/** Records what the services send; answers with `answer(method, path)` or throws what it returns as `{ fail }`. */
function fakeApi(answer: (method: string, path: string) => unknown = () => ({})) {
  const calls: { method: string; path: string; body?: unknown }[] = [];
  const respond = (method: string) => async (path: string, ...rest: unknown[]) => {
    calls.push({ method, path, body: method === 'get' || method === 'delete' ? undefined : rest[0] });
    const data = answer(method, path);
    if (data && typeof data === 'object' && 'fail' in data) throw (data as { fail: unknown }).fail;
    return { data };
  };
  const api = { get: respond('get'), post: respond('post'), patch: respond('patch'), delete: respond('delete'), put: respond('put') };
  return { api: api as unknown as ApiClient, calls };
}

describe('insurance amount and dates', () => {
  it.each([
    ['12 500,50', '12500.50'],
    ['  7000 ', '7000'],
    ['1 000 000', '1000000'],
    [',5', '.5'],
    ['12,5,0', null],
    ['abc', null],
    ['', null],
    ['1e400', null],
    ['Infinity', null],
  ])('%j -> %j', (typed, sent) => {
    expect(parseAmount(typed)).toBe(sent);
  });

  it('a chosen day is sent as the moment of its Almaty midnight', () => {
    expect(dayStartIso('2024-03-01')).toBe('2024-02-29T19:00:00.000Z');
  });

  it.each([
    ['ends later today', '2024-05-17T19:00:00+05:00', true],
    ['ended at the start of today (its last day was today)', '2024-05-17T00:00:00+05:00', true],
    ['its last day was yesterday', '2024-05-16T23:59:00+05:00', false],
    ['a UTC end that is already today in Almaty', '2024-05-16T20:00:00Z', true],
    ['no end', null, false],
  ])('%s', (_name, endAt, valid) => {
    expect(insuranceValid(endAt, '2024-05-17')).toBe(valid);
  });
});

describe('insurance and sublease services', () => {
  it('a unit without a policy reads as none; saving PUTs the whole record; other failures are not hidden', async () => {
    const missing = { fail: { response: { status: 404 } } };
    const broken = { fail: { response: { status: 500 } } };
    const { api, calls } = fakeApi((method, path) => (method === 'get' ? (path.includes('/5/') ? missing : broken) : {}));
    const { insurance } = createCatalogServices(api, () => {});
    expect(await insurance.get(5)).toBeNull();
    await expect(insurance.get(6)).rejects.toEqual(broken.fail);
    const policy = { type: 'OGPO' as const, company: 'Kompany', number: 'A-1', amount: '12500.50', start_at: dayStartIso('2024-03-01'), end_at: dayStartIso('2025-02-28') };
    await insurance.save(5, policy);
    await insurance.delete(5);
    expect(calls.slice(2)).toEqual([
      { method: 'put', path: '/v1/crm/inventories/5/insurance/', body: policy },
      { method: 'delete', path: '/v1/crm/inventories/5/insurance/', body: undefined },
    ]);
  });

  it('a sublease period sends "0" for an empty percentage and null for empty days', async () => {
    const { api, calls } = fakeApi();
    const { subleases } = createCatalogServices(api, () => {});
    await subleases.create({ inventory: 3, user: 9, percent: '', start_at: '', end_at: null });
    await subleases.update(11, { inventory: 3, user: 9, percent: 12.5, start_at: '2024-01-01', end_at: '2024-06-30' });
    expect(calls).toEqual([
      { method: 'post', path: '/v1/crm/subleases/', body: { inventory: 3, user: 9, percent: '0', start_at: null, end_at: null } },
      { method: 'patch', path: '/v1/crm/subleases/11/', body: { inventory: 3, user: 9, percent: '12.5', start_at: '2024-01-01', end_at: '2024-06-30' } },
    ]);
  });

  it('selling posts the unit ids (and a price when given) and reloads the shared unit list', async () => {
    const { api, calls } = fakeApi();
    const { inventories } = createCatalogServices(api, () => {});
    const subscription = inventories.list$.subscribe();
    await inventories.sell([4, 5]);
    await inventories.sell([6], '90000');
    const sold = calls.filter((call) => call.method === 'post');
    expect(sold).toEqual([
      { method: 'post', path: '/v1/crm/inventories/sell/', body: { inventories: [4, 5] } },
      { method: 'post', path: '/v1/crm/inventories/sell/', body: { inventories: [6], price: '90000' } },
    ]);
    await Promise.resolve();
    expect(calls.filter((call) => call.method === 'get' && call.path === '/v1/crm/inventories/')).toHaveLength(3);
    subscription.unsubscribe();
  });
});
