import type { ApiClient } from './ApiClient';
import { readEveryPage } from './readEveryPage';
import { requestOwner } from './requestOwner';
import type { PagedList, QueryParams } from './types/apiTypes';

const PAGE_SIZE = 100;

/** Every page of a small reference list, as one list (other fields from the last page). */
export async function fetchAllPages<T>(api: ApiClient, path: string, params: QueryParams = {}): Promise<PagedList<T>> {
  // Later pages are asked for after an await: they keep the first page's asker.
  const owner = requestOwner.capture();
  return readEveryPage(async (page) => {
    const response = await api.get<PagedList<T>>(path, {
      params: { ...params, page, pageSize: PAGE_SIZE, skip_loader: true, skip_error_handling: true },
      owner,
    });
    return response.data;
  });
}
