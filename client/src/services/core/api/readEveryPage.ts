import type { PagedList } from './types/apiTypes';

/** Rows asked for per request when reading a whole list (the service's usual cap). */
export const EVERY_PAGE_SIZE = 1000;

/** How far a long read has got: rows read and the total the service reports. */
export interface PageProgress {
  loaded: number;
  total: number;
}

export interface ReadEveryPageOptions {
  /** Stops the read between pages; the promise then rejects with an "AbortError". */
  signal?: AbortSignal;
  onProgress?(progress: PageProgress): void;
}

/** The page number a `next` address names, or null at the end. */
export function nextPageNumber(next: unknown): number | null {
  if (typeof next !== 'string' || next === '') return null;
  try {
    const page = Number(new URL(next, 'http://localhost').searchParams.get('page'));
    return Number.isInteger(page) && page > 0 ? page : null;
  } catch {
    return null;
  }
}

export function abortError(): Error {
  const error = new Error('The read was cancelled');
  error.name = 'AbortError';
  return error;
}

/** A cancelled read (ours, or a request stopped by its signal). */
export const isAbortError = (error: unknown): boolean =>
  typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';

/**
 * Every page of a list, following `next` until the end. The service cuts `pageSize` to its own
 * cap (a thousand rows for most lists), so one request never proves the list is complete.
 * The fields other than `results` come from the last page.
 */
export async function readEveryPage<T>(load: (page: number) => Promise<PagedList<T>>, options: ReadEveryPageOptions = {}): Promise<PagedList<T>> {
  const { signal, onProgress } = options;
  const results: T[] = [];
  const asked = new Set<number>();
  let page: number | null = 1;
  let last: PagedList<T> | undefined;
  while (page !== null && !asked.has(page)) {
    if (signal?.aborted) throw abortError();
    asked.add(page);
    last = await load(page);
    if (signal?.aborted) throw abortError();
    const rows = last?.results ?? [];
    results.push(...rows);
    onProgress?.({ loaded: results.length, total: Math.max(Number(last?.count) || 0, results.length) });
    page = rows.length ? nextPageNumber(last?.next) : null;
  }
  return { ...(last ?? { count: 0, next: null }), results } as PagedList<T>;
}
