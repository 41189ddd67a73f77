import { AxiosError, AxiosHeaders } from 'axios';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { searchUnits } from '../../orders/services/unitLookup';
import { OrderGroupsResource } from '../services/OrderGroupsResource';

const get = vi.fn();
vi.mock('../../../services/core', () => ({ core: () => ({ api: { get } }) }));

const refusal = () => {
  const error = new AxiosError('Bad Request', 'ERR_BAD_REQUEST');
  error.response = { status: 400, data: { start_at: ['Фильтр по неизвестному полю: start_at'] }, statusText: '', headers: {}, config: { headers: new AxiosHeaders() } };
  return error;
};

const PERIOD = { startAt: '2026-12-20T05:00:00Z', endAt: '2026-12-22T05:00:00Z' };
const page = (results: unknown[]) => ({ data: { count: results.length, next: null, results } });

beforeEach(() => get.mockReset());

describe("the catalogue picker's queries", () => {
  it('asks for products once with the period, rental point and filter key, and shows a refusal instead of asking again', async () => {
    const resource = new OrderGroupsResource({ get } as unknown as ApiClient);
    get.mockResolvedValueOnce(page([{ id: 10, inventories_free: 1, inventories_count: 3 }]));
    const answer = await resource.searchGroups({ search: 'Canon', page: 2, filterKey: 'filter_7', rentalPoint: 4, ...PERIOD });
    expect(answer.results).toEqual([{ id: 10, inventories_free: 1, inventories_count: 3 }]);
    expect(get).toHaveBeenCalledWith('/v1/crm/groups/', {
      params: expect.objectContaining({ search: 'Canon', page: 2, rental_point: 4, filter_key: 'filter_7', start_at: PERIOD.startAt, end_at: PERIOD.endAt }),
    });

    get.mockReset();
    get.mockRejectedValueOnce(refusal());
    await expect(resource.searchGroups({ search: '', page: 1, filterKey: 'filter_7', rentalPoint: null, ...PERIOD })).rejects.toBeInstanceOf(AxiosError);
    expect(get).toHaveBeenCalledTimes(1);
  });

  it('lists the units the service answers for the period, without filtering or asking again', async () => {
    get.mockResolvedValueOnce(page([{ id: 501 }, { id: 502 }]));
    const query = { search: '', page: 1, filterKey: 'filter_7', rentalPoint: 4, excluded: [502], ...PERIOD };
    expect((await searchUnits(query)).results.map((unit) => unit.id)).toEqual([501, 502]);
    expect(get).toHaveBeenCalledWith('/v1/crm/inventories/', {
      params: expect.objectContaining({ disabled: false, rental_point: 4, filter_key: 'filter_7', start_at: PERIOD.startAt, end_at: PERIOD.endAt }),
    });

    get.mockReset();
    get.mockRejectedValueOnce(refusal());
    await expect(searchUnits(query)).rejects.toBeInstanceOf(AxiosError);
    expect(get).toHaveBeenCalledTimes(1);
  });
});
