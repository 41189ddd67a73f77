import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../services/core/api/ApiClient';
import { createCatalogServices } from '../services/catalogServices';
import { scheduleExportRows } from '../utils/scheduleExport';

/** Records what the services send; answers GETs with `answers[path]`. */
function fakeApi(answers: Record<string, unknown> = {}) {
  const calls: { method: string; path: string; body?: unknown; params?: unknown }[] = [];
  const respond = (method: string) => async (path: string, ...rest: any[]) => {
    const body = method === 'get' || method === 'delete' ? undefined : rest[0];
    const options = method === 'get' || method === 'delete' ? rest[0] : rest[1];
    calls.push({ method, path, body, params: options?.params });
    return { data: answers[path] ?? {} };
  };
  const api = { get: respond('get'), post: respond('post'), patch: respond('patch'), delete: respond('delete'), put: respond('put') };
  return { api: api as unknown as ApiClient, calls };
}

describe('catalogue services', () => {
  it('product JSON bodies carry points [0]; the picture-only multipart body does not', async () => {
    const { api, calls } = fakeApi();
    const { groups } = createCatalogServices(api, () => {});
    await groups.post({ name: 'Cam' });
    await groups.patch(5, { name: 'Cam 2' });
    await groups.uploadImage(5, '');
    expect(calls[0]).toMatchObject({ method: 'post', path: '/v1/crm/groups/', body: { name: 'Cam', points: [0] } });
    expect(calls[1]).toMatchObject({ method: 'patch', path: '/v1/crm/groups/5/', body: { name: 'Cam 2', points: [0] } });
    expect(calls[2].body).toBeInstanceOf(FormData);
    expect([...(calls[2].body as FormData).keys()]).toEqual(['image']);
  });

  it('without an open order, unavailables store nothing and send neither the ids nor a key', async () => {
    const { api, calls } = fakeApi({ '/v1/crm/inventories/unavailables/': [] });
    const { inventories, filters } = createCatalogServices(api, () => {});
    await inventories.listUnavailables({ id__in: [1, 2], start_at: '2024-03-01', request: 7 });
    expect(calls).toEqual([{ method: 'get', path: '/v1/crm/inventories/unavailables/', body: undefined, params: { start_at: '2024-03-01', request: 7 } }]);
    expect(await filters.read()).toEqual({ key: null, filter: {} });
    expect(calls).toHaveLength(1);
  });

  it('with order 42 open, the ids are stored under "filter_42" and the key is sent instead', async () => {
    const rows = [{ inventory: 1, request_id: 9, start_at: 'a', end_at: 'b' }];
    const { api, calls } = fakeApi({ '/v1/crm/inventories/unavailables/': rows });
    const { inventories, filters } = createCatalogServices(api, () => {});
    filters.setOrder(42);
    expect(await inventories.listUnavailables({ id__in: [1, 2], end_at: '2024-03-02' })).toEqual(rows);
    expect(calls[0]).toMatchObject({ method: 'post', path: '/v1/crm/filters/', body: { key: 'filter_42', filter: { id__in: [1, 2] } } });
    expect(calls[1]).toMatchObject({ method: 'get', path: '/v1/crm/inventories/unavailables/', params: { end_at: '2024-03-02', filter_key: 'filter_42' } });
    filters.setOrder(null);
    expect(filters.currentKey()).toBeNull();
  });

  it('a write-off sends method 2 with its type and reason; restoring posts the ids', async () => {
    const { api, calls } = fakeApi();
    const { disable } = createCatalogServices(api, () => {});
    await disable.writeOff([3, 4], '1', 'stolen');
    await disable.archive({ group_ids: [5] }, 'season over');
    await disable.restore([8]);
    expect(calls.map((call) => call.body)).toEqual([
      { inventory_ids: [3, 4], method: 2, disable: true, extra: { type: '1', comment: 'stolen' } },
      { group_ids: [5], method: 1, disable: true, comment: 'season over' },
      { ids: [8], disable: false },
    ]);
  });

  it('the shared unit list reloads with its query after a write and yields an empty page on failure', async () => {
    const { api, calls } = fakeApi({ '/v1/crm/inventories/': { count: 1, next: null, results: [{ id: 1 }] } });
    let fail = false;
    const get = api.get.bind(api);
    (api as any).get = (path: string, options: any) => (fail ? Promise.reject(new Error('down')) : get(path, options));
    const { inventories } = createCatalogServices(api, () => {});
    const pages: number[] = [];
    inventories.list$.subscribe((page) => pages.push(page.count));
    inventories.load({ page: 2, group: 5 });
    await new Promise((resolve) => setTimeout(resolve, 0));
    await inventories.transfer([1], 3);
    fail = true;
    inventories.load({ page: 1 });
    await new Promise((resolve) => setTimeout(resolve, 0));
    const listCalls = calls.filter((call) => call.path === '/v1/crm/inventories/');
    expect(listCalls.at(-1)?.params).toEqual({ page: 2, group: 5 });
    expect(pages.at(-1)).toBe(0);
  });

  it('changing a period, condition or category reloads the constants', async () => {
    const { api } = fakeApi();
    let reloads = 0;
    const { timePeriods, states, categories } = createCatalogServices(api, () => reloads++);
    await timePeriods.post({ name: 'Day', time: 86400 });
    await states.patch(1, { name: 'OK' });
    await categories.delete(2);
    expect(reloads).toBe(3);
  });
});

describe('schedule export', () => {
  it('a unit without bookings gives one empty row; requests are left out', () => {
    const rows = scheduleExportRows(
      [
        { id: 1, name: 'Cam 1', unique_id: 'C1', state: 4, schedules: [] },
        {
          id: 2, name: 'Cam 2', unique_id: 'C2', car: { number: '001AA01' }, state: null,
          schedules: [
            { id: 1, request_id: 10, request_status: 0, client: { id: 1, name: 'Req' }, rent_start: '2024-03-01T10:00:00+05:00', rent_end: '2024-03-02T10:00:00+05:00' },
            { id: 2, request_id: 11, request_status: 2, client: { id: 2, name: 'Ann' }, rent_start: '2024-03-01T10:00:00Z', rent_end: '2024-03-02T10:00:00Z', rent_price_discount: '5000.00' },
          ],
        },
      ],
      { 4: { id: 4, name: 'Good', color: '#0f0', disable: false } },
      (status) => `s${status}`,
    );
    expect(rows).toEqual([
      { name: 'Cam 1', unique_id: 'C1', number: '', state: 'Good', request: '', status: '', client: '', start: '', end: '', amount: '' },
      { name: 'Cam 2', unique_id: 'C2', number: '001AA01', state: '', request: 11, status: 's2', client: 'Ann', start: '01.03.2024 15:00', end: '02.03.2024 15:00', amount: '5000.00' },
    ]);
  });
});
