import type { InternalAxiosRequestConfig } from 'axios';
import { describe, expect, it } from 'vitest';
import { ApiClient } from '../ApiClient';
import { LoadingRegistry } from '../LoadingRegistry';
import { fetchAllPages } from '../fetchAllPages';

describe('fetchAllPages', () => {
  it('follows `next` page by page with pages of 100 and joins the results', async () => {
    const seen: Array<Record<string, unknown>> = [];
    const api = new ApiClient({
      baseURL: 'http://service',
      session: { getAccess: () => 'a', getRefresh: () => 'r', tenantId: () => undefined, storeRefreshed: () => {}, removeToken: () => {} },
      loading: new LoadingRegistry(),
      messages: { showMessageModal: () => {}, isOpen: () => false, closeAll: () => {} },
      language: () => 'ru',
      translate: (key) => key,
    });
    api.http.defaults.adapter = async (config: InternalAxiosRequestConfig) => {
      const params = config.params as Record<string, unknown>;
      seen.push(params);
      const page = Number(params.page);
      const data =
        page === 1
          ? { count: 3, next: 'http://service/v1/crm/users/?page=2&pageSize=100', results: [{ id: 1 }, { id: 2 }] }
          : { count: 3, next: null, results: [{ id: 3 }] };
      return { data, status: 200, statusText: '', headers: {}, config };
    };
    const list = await fetchAllPages(api, '/v1/crm/users/', { staff_or_sublease: true });
    expect(list).toEqual({ count: 3, next: null, results: [{ id: 1 }, { id: 2 }, { id: 3 }] });
    expect(seen).toEqual([1, 2].map((page) => ({
      staff_or_sublease: true,
      page,
      pageSize: 100,
      skip_loader: true,
      skip_error_handling: true,
    })));
  });
});
