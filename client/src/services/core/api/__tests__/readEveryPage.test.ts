import { describe, expect, it } from 'vitest';
import { isAbortError, readEveryPage } from '../readEveryPage';
import type { PagedList } from '../types/apiTypes';

/** A list of `total` rows served by a service that cuts every page to `cap` rows. */
function cappedList(total: number, cap: number) {
  const asked: number[] = [];
  const load = async (page: number): Promise<PagedList<{ id: number }>> => {
    asked.push(page);
    const start = (page - 1) * cap;
    const results = Array.from({ length: Math.max(0, Math.min(cap, total - start)) }, (_, i) => ({ id: start + i + 1 }));
    return { count: total, next: start + cap < total ? `http://service/v1/list/?page=${page + 1}&pageSize=${cap}` : null, results };
  };
  return { load, asked };
}

describe('reading every page of a capped list', () => {
  it.each([
    [7, 3, [1, 2, 3], ['3/7', '6/7', '7/7']],
    [6, 3, [1, 2], ['3/6', '6/6']],
    [2, 1000, [1], ['2/2']],
    [0, 3, [1], ['0/0']],
  ])('%i rows with a cap of %i: pages %j', async (total, cap, pages, progress) => {
    const list = cappedList(total, cap);
    const seen: string[] = [];
    const all = await readEveryPage(list.load, { onProgress: ({ loaded, total: of }) => seen.push(`${loaded}/${of}`) });
    expect(all.results.map((row) => row.id)).toEqual(Array.from({ length: total }, (_, i) => i + 1));
    expect(list.asked).toEqual(pages);
    expect(seen).toEqual(progress);
  });

  it('stops between pages once cancelled and rejects with an abort error', async () => {
    const list = cappedList(10, 3);
    const controller = new AbortController();
    const reading = readEveryPage(list.load, { signal: controller.signal, onProgress: () => controller.abort() });
    const error = await reading.catch((caught: unknown) => caught);
    expect(isAbortError(error)).toBe(true);
    expect(list.asked).toEqual([1]);
  });

  it('a `next` that points back at a page already read ends the read', async () => {
    const asked: number[] = [];
    const all = await readEveryPage(async (page) => {
      asked.push(page);
      return { count: 5, next: '/v1/list/?page=1', results: [{ id: page }] };
    });
    expect(asked).toEqual([1]);
    expect(all.results).toEqual([{ id: 1 }]);
  });
});
