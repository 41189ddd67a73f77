import { describe, expect, it } from 'vitest';
import { OrderFilterStore, filterKeyFor, filterOf, type StoredFilter } from '../services/OrderFilterStore';

function recordingStore(delays: number[] = []) {
  const posts: Array<[string, StoredFilter]> = [];
  const server = new Map<string, StoredFilter>();
  const store = new OrderFilterStore(async (key, filter) => {
    await new Promise((resolve) => setTimeout(resolve, delays.shift() ?? 0));
    posts.push([key, filter]);
    server.set(key, filter);
  });
  return { store, posts, server };
}

describe('filter keys', () => {
  it.each([
    [42, 'exclude', 'filter_42'],
    [42, 'clash', 'filter_42_clash'],
  ] as const)('order %i keeps %s filters under %s', (orderId, kind, key) => expect(filterKeyFor(orderId, kind)).toBe(key));

  it('the clash check never replaces the units the pickers leave out', async () => {
    const { store, server } = recordingStore();
    await store.store(filterKeyFor(42, 'exclude'), filterOf('exclude', [1, 2]));
    await store.store(filterKeyFor(42, 'clash'), filterOf('clash', [1, 2, 3]));
    expect(server.get('filter_42')).toEqual({ exclude_ids: [1, 2] });
    expect(server.get('filter_42_clash')).toEqual({ id__in: [1, 2, 3] });
  });

  it('refuses another kind of filter under a key', async () => {
    const { store, posts } = recordingStore();
    await store.store('filter_42', filterOf('exclude', [1]));
    await expect(store.store('filter_42', filterOf('clash', [1]))).rejects.toThrow(/exclude/);
    expect(posts).toHaveLength(1);
  });

  it('skips a write of what the key holds; writes to one key land in order', async () => {
    const { store, posts, server } = recordingStore([30, 0, 0]);
    const first = store.store('filter_7', filterOf('exclude', [1]));
    const second = store.store('filter_7', filterOf('exclude', [1, 2]));
    await Promise.all([first, second]);
    expect(server.get('filter_7')).toEqual({ exclude_ids: [1, 2] });
    await store.store('filter_7', filterOf('exclude', [1, 2]));
    expect(posts).toHaveLength(2);
  });

  it('a failed write is repeated by the next store of the same filter', async () => {
    let fail = true;
    const posts: string[] = [];
    const store = new OrderFilterStore(async (key) => {
      posts.push(key);
      if (fail) throw new Error('offline');
    });
    await expect(store.store('filter_8', filterOf('exclude', [3]))).rejects.toThrow('offline');
    fail = false;
    await store.store('filter_8', filterOf('exclude', [3]));
    expect(posts).toEqual(['filter_8', 'filter_8']);
  });
});
