import { Observable, ReplaySubject } from 'rxjs';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { AttachmentScope } from '../types/attachmentTypes';
import { scopeKey, scopeQuery } from '../utils/scopeKey';

interface Entry<T> {
  list$: ReplaySubject<T[]>;
  sequence: number;
  abort?: AbortController;
}

/**
 * One list per scope, loaded independently: a new load of a scope cancels only that scope's
 * earlier load, and a late answer never overwrites a newer one.
 */
export class ScopedLists<T> {
  private readonly entries = new Map<string, Entry<T>>();

  constructor(private readonly load: (scope: AttachmentScope, signal: AbortSignal) => Promise<T[]>) {}

  private entry(scope: AttachmentScope): Entry<T> {
    const key = scopeKey(scope);
    let entry = this.entries.get(key);
    if (!entry) {
      entry = { list$: new ReplaySubject<T[]>(1), sequence: 0 };
      this.entries.set(key, entry);
    }
    return entry;
  }

  /** (Re)loads a scope; failures leave its last list standing. */
  async cache(scope: AttachmentScope): Promise<T[] | undefined> {
    const entry = this.entry(scope);
    entry.abort?.abort();
    const abort = new AbortController();
    entry.abort = abort;
    const sequence = ++entry.sequence;
    try {
      const list = await this.load(scope, abort.signal);
      if (sequence !== entry.sequence) return undefined;
      entry.list$.next(list);
      return list;
    } catch {
      // The API client has already reported it; the previous list stays.
      return undefined;
    } finally {
      if (entry.abort === abort) entry.abort = undefined;
    }
  }

  /** The list of exactly this scope, each time it is loaded (the last one replayed). */
  for$(scope: AttachmentScope): Observable<T[]> {
    return this.entry(scope).list$.asObservable();
  }
}

/** A list answer, paged or plain. */
export const listResults = <T>(data: unknown): T[] =>
  Array.isArray(data) ? (data as T[]) : ((data as { results?: T[] } | null)?.results ?? []);

/**
 * Loads a scope's list from a bare path. A failed background load shows no modal: the panel
 * keeps what it had, and a service without attachments leaves the record screen usable.
 */
export const scopeListLoader =
  <T>(api: ApiClient, path: string) =>
  async (scope: AttachmentScope, signal: AbortSignal): Promise<T[]> =>
    listResults<T>((await api.get(path, { params: { ...scopeQuery(scope), skip_error_handling: true }, signal })).data);
