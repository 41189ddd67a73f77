import type { ApiClient } from './ApiClient';
import { requestOwner } from './requestOwner';
import type { PagedList, QueryParams } from './types/apiTypes';

const PAGE_SIZE = 100;

function nextPageNumber(next: unknown): number | null {
  if (typeof next !== 'string' || next === '') return null;
  try {
    const page = Number(new URL(next, 'http://localhost').searchParams.get('page'));
    return Number.isInteger(page) && page > 0 ? page : null;
  } catch {
    return null;
  }
}

/** Every page of a small reference list, as one list (other fields from the last page). */
export async function fetchAllPages<T>(api: ApiClient, path: string, params: QueryParams = {}): Promise<PagedList<T>> {
  const results: T[] = [];
  let page: number | null = 1;
  let last: PagedList<T> | undefined;
  const seen = new Set<number>();
  // Later pages are asked for after an await: they keep the first page's asker.
  const owner = requestOwner.capture();
  while (page !== null && !seen.has(page)) {
    seen.add(page);
    const response = await api.get<PagedList<T>>(path, {
      params: { ...params, page, pageSize: PAGE_SIZE, skip_loader: true, skip_error_handling: true },
      owner,
    });
    last = response.data;
    results.push(...(last?.results ?? []));
    page = nextPageNumber(last?.next);
  }
  return { ...(last ?? { count: 0, next: null }), results } as PagedList<T>;
}
