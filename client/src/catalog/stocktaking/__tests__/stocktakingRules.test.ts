import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { createStocktakingServices } from '../services/stocktakingServices';
import { activeStateChoice, addressToQuery, queryToAddress, stateChoiceChanges, type QueryShape } from '../utils/addressQuery';
import { checkBody, checkDistance, orderCheckLine, washedExtra } from '../utils/checkRules';
import { monthPeriod, reportTable } from '../utils/reportTable';
import { stockTakers } from '../utils/stockTakers';

const STATES = [
  { id: 1, name: 'Good', color: '#0f0', disable: false },
  { id: 2, name: 'Broken', color: '#f00', disable: true },
];

/** Records what the services send; answers with `answers[path]`. */
function fakeApi(answers: Record<string, unknown> = {}) {
  const calls: { method: string; path: string; body?: unknown; params?: any }[] = [];
  const respond = (method: string) => async (path: string, ...rest: any[]) => {
    const hasBody = method === 'post' || method === 'patch';
    calls.push({ method, path, body: hasBody ? rest[0] : undefined, params: (hasBody ? rest[1] : rest[0])?.params });
    return { data: answers[path] ?? {} };
  };
  const api = { get: respond('get'), post: respond('post'), patch: respond('patch'), delete: respond('delete') };
  return { api: api as unknown as ApiClient, calls };
}

describe('check bodies', () => {
  it.each([
    ['an empty note', '', 2, 'Broken'],
    ['a blank note', '   ', 1, 'Good'],
    ['a missing note', undefined, 1, 'Good'],
    ['a written note', ' scratched ', 1, 'scratched'],
    ['an unknown condition', '', 9, ''],
  ])('%s is stored as %#', (_, note, state, expected) => {
    expect(checkBody({ unit: 5, employee: 3, state, note }, STATES).body).toBe(expected);
  });

  it('sends the order and the mileage only when given', () => {
    expect(checkBody({ unit: 5, employee: 3, state: 1, note: 'ok' }, STATES)).toEqual({ inventory: 5, state: 1, body: 'ok', created_by: 3 });
    expect(checkBody({ unit: 5, employee: 3, state: 1, request: 42, mileage: '1200' }, STATES)).toEqual({
      inventory: 5, state: 1, body: 'Good', created_by: 3, request: 42, extra: { total_distance: 1200 },
    });
  });

  it.each([
    ['no mileage', { color: 'red', vin: 'X1' }, { color: 'red', vin: 'X1', total_distance: 0 }],
    ['an empty mileage', { total_distance: '' }, { total_distance: 0 }],
    ['a text mileage', { total_distance: '15000' }, { total_distance: 15000 }],
    ['no extra at all', null, { total_distance: 0 }],
  ])('an order check line of a unit with %s sends the mileage as a number', (_, extra, expected) => {
    expect(orderCheckLine({ line: 70, unit: { id: 5, extra }, state: 2 }, STATES)).toEqual({
      request_inventory: 70, inventory: 5, state: 2, body: 'Broken', extra: expected, images: [],
    });
  });

  it.each([
    ['its own reading', [{ inventorization: 1, distance: 50 }, { inventorization: 9, distance: 70 }], { total_distance: 10 }, 50],
    ['the last reading', [{ inventorization: 8, distance: 60 }, { inventorization: 9, distance: '70' }], { total_distance: 10 }, 70],
    ["the unit's mileage", [], { total_distance: '10' }, 10],
    ['nothing', undefined, null, 0],
  ])('the history shows %s', (_, distances, extra, expected) => {
    expect(checkDistance({ id: 1, distances, inventory: { id: 5, name: 'Car', extra } } as never)).toBe(expected);
  });

  it('marking a vehicle washed keeps its other extra values', () => {
    const extra = { color: 'white', vin: 'VIN1', total_distance: 1200, made: 2020, washed: 0 };
    expect(washedExtra(extra, 1)).toEqual({ ...extra, washed: 1 });
    expect(washedExtra(undefined, 0)).toEqual({ washed: 0 });
  });
});

describe('checklist and history filters', () => {
  const tasklist: QueryShape = { pointKey: 'rental_point', point: 3 };
  const history: QueryShape = { pointKey: 'inventory__rent_point', point: 3, fixed: { inventory: 5, inventory__group: 2 } };

  it.each([
    ['nothing chosen', tasklist, {}, { page: 1, pageSize: 10, rental_point: '3' }],
    ['another point and page', tasklist, { rental_point: '4', page: '2', search: 'cam' }, { page: 2, pageSize: 10, rental_point: '4', search: 'cam' }],
    ['every point', tasklist, { rental_point: 'all' }, { page: 1, pageSize: 10 }],
    ['"Not verified"', tasklist, { state__isnull: 'true', pageSize: '20' }, { page: 1, pageSize: 20, rental_point: '3', state__isnull: true }],
    ['a condition', tasklist, { state: '2', group: '7' }, { page: 1, pageSize: 10, rental_point: '3', state: '2', group: '7' }],
    ['a unit page', history, { created_by: '4', prev: '1' }, { page: 1, pageSize: 10, inventory__rent_point: '3', created_by: '4', prev: '1', inventory: 5, inventory__group: 2 }],
  ])('%s: address → query → address is lossless', (_, shape, address, query) => {
    expect(addressToQuery(address, shape)).toEqual(query);
    expect(queryToAddress(addressToQuery(address, shape), shape)).toEqual(address);
  });

  it.each([
    ['all', { state: null, state__isnull: null, page: null }, {}, 'all'],
    ['unchecked', { state: null, state__isnull: 'true', page: null }, { state__isnull: 'true' }, 'unchecked'],
    [2, { state: '2', state__isnull: null, page: null }, { state: '2' }, 2],
  ] as const)('the condition choice %s sets the address and reads back', (choice, changes, address, active) => {
    expect(stateChoiceChanges(choice)).toEqual(changes);
    expect(activeStateChoice(address)).toBe(active);
  });

  it('"Not verified" sends state__isnull true and no state', () => {
    const query = addressToQuery({ state: '2', state__isnull: 'true' }, tasklist);
    expect(query.state__isnull).toBe(true);
    expect('state' in query).toBe(false);
  });
});

describe('report', () => {
  it('groups by employee, then by previous condition ("first" when none)', () => {
    expect(
      reportTable([
        { created_by: 4, prev: null, state: 1, count: 3 },
        { created_by: 4, prev: 1, state: 2, count: 1 },
        { created_by: 5, prev: 2, state: 1, count: 2 },
        { created_by: 4, prev: 1, state: 1, count: 4 },
        { created_by: 4, prev: 1, state: 2, count: 2 },
      ]),
    ).toEqual([
      { employee: 4, cells: { first: [{ state: 1, count: 3 }], '1': [{ state: 2, count: 3 }, { state: 1, count: 4 }] } },
      { employee: 5, cells: { '2': [{ state: 1, count: 2 }] } },
    ]);
  });

  it.each([
    ['2024-02-10', ['2024-02-01', '2024-02-29']],
    ['2023-12-31', ['2023-12-01', '2023-12-31']],
    ['2025-04-01', ['2025-04-01', '2025-04-30']],
  ])('the period of %s is the whole month', (today, period) => {
    expect(monthPeriod(today)).toEqual(period);
  });
});

describe('stock-taking service', () => {
  it('lists a page with its files in one more query and attaches them to each check', async () => {
    const { api, calls } = fakeApi({
      '/v1/crm/inventorizations/': { count: 2, next: null, results: [{ id: 7 }, { id: 8 }] },
      '/v1/attachments/files/': { count: 1, next: null, results: [{ id: 1, file: 'a.jpg', thumb: 't.jpg', object_id: 8 }] },
    });
    const { checks } = createStocktakingServices(api);
    const page = await checks.list({ page: 1 }, { image: true });
    expect(page.results.map((check) => check.images)).toEqual([[], [{ id: 1, image: 'a.jpg', thumb: 't.jpg' }]]);
    expect(calls[1]).toMatchObject({ path: '/v1/attachments/files/', params: { content_type: 'inventorization', object_id__in: '7,8' } });
    expect(calls).toHaveLength(2);
  });

  it('uploads a check\'s media in one form request and posts an order check in one request', async () => {
    const { api, calls } = fakeApi({ '/v1/attachments/files/bulk_create/': [{ id: 31 }, { id: 32 }] });
    const { checks, attachments } = createStocktakingServices(api);
    const ids = await attachments.upload([new File(['a'], 'left.jpg'), new File(['b'], 'x.mp4')], 'inventorization', 9);
    expect(ids).toEqual([31, 32]);
    const form = calls[0].body as FormData;
    expect(form.getAll('files')).toHaveLength(2);
    expect([form.get('content_type'), form.get('object_id')]).toEqual(['inventorization', '9']);
    await checks.bulkCreate(42, [orderCheckLine({ line: 70, unit: { id: 5 }, state: 1, images: ids }, STATES)]);
    expect(calls[1]).toMatchObject({ path: '/v1/crm/inventorizations/bulk_create/', body: { request_id: 42, inventories: [{ extra: { total_distance: 0 }, images: [31, 32] }] } });
    expect(await attachments.upload([], 'inventory', 5)).toEqual([]);
    expect(calls).toHaveLength(2);
  });

  it('the washing mark patches the unit\'s whole extra', async () => {
    const { api, calls } = fakeApi();
    await createStocktakingServices(api).checks.setWashed(5, washedExtra({ color: 'red', vin: 'V' }, 1));
    expect(calls[0]).toMatchObject({ method: 'patch', path: '/v1/crm/inventories/5/', body: { extra: { color: 'red', vin: 'V', washed: 1 } } });
  });
});

describe('checkers', () => {
  it('are superusers and staff whose role holds a stock-taking permission, never partners', () => {
    const index = { codenames: { add_inventorization: 11 }, types: { inventorization: [11] }, models: {}, actions: {} };
    const roles = [{ id: 1, name: 'Checker', permissions: [11] }, { id: 2, name: 'Cashier', permissions: [12] }];
    const users = [
      { id: 1, is_superuser: true },
      { id: 2, group: 1 },
      { id: 3, group: 2 },
      { id: 4, group: 1, is_sublease: true },
      { id: 5, group: 1, is_active: false },
    ];
    expect(stockTakers(users as never, roles, index).map((user) => user.id)).toEqual([1, 2]);
  });
});
