import { renderHook, waitFor } from '@testing-library/react';
import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it, vi } from 'vitest';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import { useStocktakingList } from '../hooks/useStocktakingList';

const gone = () => {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError('gone', 'ERR_BAD_REQUEST', config, null, { status: 404, statusText: 'Not Found', headers: {}, config, data: {} });
};

describe('stock-taking lists', () => {
  it.each([
    ['a page beyond the end goes back to page 1', 3, gone(), 1],
    ['page 1 itself answering 404 stays', 1, gone(), 0],
    ['another failure stays', 3, new Error('down'), 0],
  ])('%s', async (_, page, error, calls) => {
    const onPageGone = vi.fn();
    const load = vi.fn(() => Promise.reject(error));
    renderHook(() => useStocktakingList(load, { page }, onPageGone));
    await waitFor(() => expect(load).toHaveBeenCalled());
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(onPageGone).toHaveBeenCalledTimes(calls);
  });

  it('on phone-size screens later pages are appended; page 1 starts over', async () => {
    const load = vi.fn(async (query: QueryParams): Promise<PagedList<string>> => ({ count: 3, next: null, results: [`row ${query.page}`] }));
    const { result, rerender } = renderHook(({ page }) => useStocktakingList(load, { page }, () => {}, 0, true), { initialProps: { page: 1 } });
    await waitFor(() => expect(result.current.page?.results).toEqual(['row 1']));
    rerender({ page: 2 });
    await waitFor(() => expect(result.current.page?.results).toEqual(['row 1', 'row 2']));
    rerender({ page: 1 });
    await waitFor(() => expect(result.current.page?.results).toEqual(['row 1']));
  });
});
