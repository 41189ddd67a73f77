/** What a stored filter is for; each kind has a key of its own per order. */
export type FilterKind = 'exclude' | 'clash';

/** The field each kind of filter holds. */
const FIELD: Record<FilterKind, 'exclude_ids' | 'id__in'> = { exclude: 'exclude_ids', clash: 'id__in' };

export type StoredFilter = { exclude_ids: number[] } | { id__in: number[] };

/**
 * The key under which an order keeps a kind of filter. The unit pickers read "filter_<id>"
 * (the units already on the order to leave out); the clash check's unit list has its own key,
 * so checking clashes never replaces what the pickers exclude.
 */
export function filterKeyFor(orderId: number, kind: FilterKind): string {
  return kind === 'exclude' ? `filter_${orderId}` : `filter_${orderId}_clash`;
}

export function filterOf(kind: FilterKind, ids: number[]): StoredFilter {
  return { [FIELD[kind]]: [...ids] } as StoredFilter;
}

const kindOf = (filter: StoredFilter): FilterKind => ('exclude_ids' in filter ? 'exclude' : 'clash');

/**
 * Long id lists go to the service's filter store instead of query strings; lists then send
 * `filter_key`. Writes to one key run in order and the latest wins; writing what the key
 * already holds is skipped; a key never changes kind.
 */
export class OrderFilterStore {
  private readonly stored = new Map<string, string>();
  private readonly kinds = new Map<string, FilterKind>();
  private readonly queues = new Map<string, Promise<void>>();

  constructor(private readonly post: (key: string, filter: StoredFilter) => Promise<unknown>) {}

  store(key: string, filter: StoredFilter): Promise<void> {
    const kind = kindOf(filter);
    const known = this.kinds.get(key);
    if (known && known !== kind) return Promise.reject(new Error(`filter key ${key} holds ${known} filters, not ${kind}`));
    this.kinds.set(key, kind);
    const text = JSON.stringify(filter);
    const previous = this.queues.get(key) ?? Promise.resolve();
    const next = previous.catch(() => undefined).then(async () => {
      if (this.stored.get(key) === text) return;
      this.stored.delete(key);
      await this.post(key, filter);
      this.stored.set(key, text);
    });
    this.queues.set(key, next);
    return next;
  }

  /** Waits until the writes to `key` so far have ended (a list may then use the key). */
  async settled(key: string): Promise<void> {
    await (this.queues.get(key) ?? Promise.resolve()).catch(() => undefined);
  }

  /** Forgets a closed order's keys. */
  forget(orderId: number): void {
    for (const kind of Object.keys(FIELD) as FilterKind[]) {
      const key = filterKeyFor(orderId, kind);
      this.stored.delete(key);
      this.kinds.delete(key);
      this.queues.delete(key);
    }
  }
}
