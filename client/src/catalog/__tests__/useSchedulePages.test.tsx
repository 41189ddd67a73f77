import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useSchedulePages } from '../hooks/useSchedulePages';
import type { ScheduleUnit } from '../types/Schedule';

const unit = (id: number): ScheduleUnit => ({ id, name: `U${id}`, state: null, schedules: [] });
const page = (from: number, count: number, total: number, next: string | null | undefined = undefined) => ({
  count: total,
  next,
  results: Array.from({ length: count }, (_, i) => unit(from + i)),
});

/** A fetch whose answers the test releases one by one. */
function controlledFetch() {
  const calls: { params: Record<string, unknown>; resolve(value: unknown): void; reject(error: unknown): void }[] = [];
  const fetchPage = (params: Record<string, unknown>) => new Promise<any>((resolve, reject) => calls.push({ params, resolve, reject }));
  return { calls, fetchPage };
}

describe('schedule pages', () => {
  it('an answer to an older query is dropped; the newer one replaces the list', async () => {
    const { calls, fetchPage } = controlledFetch();
    const { result, rerender } = renderHook(({ query }) => useSchedulePages(fetchPage, query), { initialProps: { query: { search: 'a' } as Record<string, unknown> } });
    rerender({ query: { search: 'ab' } });
    await waitFor(() => expect(calls).toHaveLength(2));
    await act(async () => calls[1].resolve(page(100, 3, 3, null)));
    await act(async () => calls[0].resolve(page(1, 20, 50, '?page=2')));
    expect(result.current.units.map((u) => u.id)).toEqual([100, 101, 102]);
    expect(result.current.hasMore).toBe(false);
    expect(calls[1].params).toMatchObject({ search: 'ab', page: 1, pageSize: 20 });
  });

  it('pages are appended while more exist (a full page counts when next is absent); a failure stops paging', async () => {
    const { calls, fetchPage } = controlledFetch();
    const query = { start_at: '2024-03-01' };
    const { result } = renderHook(() => useSchedulePages(fetchPage, query));
    await waitFor(() => expect(calls).toHaveLength(1));
    await act(async () => calls[0].resolve(page(1, 20, 60)));
    expect(result.current.hasMore).toBe(true);
    act(() => result.current.loadMore());
    act(() => result.current.loadMore());
    expect(calls).toHaveLength(2);
    expect(calls[1].params.page).toBe(2);
    await act(async () => calls[1].resolve(page(21, 20, 60, '?page=3')));
    expect(result.current.units).toHaveLength(40);
    act(() => result.current.loadMore());
    await act(async () => calls[2].reject(new Error('down')));
    expect(result.current.units).toHaveLength(40);
    expect(result.current.hasMore).toBe(false);
    act(() => result.current.loadMore());
    expect(calls).toHaveLength(3);
  });
});
