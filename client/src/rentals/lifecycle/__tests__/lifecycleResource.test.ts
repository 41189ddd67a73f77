import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { OrderStatus } from '../../orders/types/Order';
import { createActionAttachments } from '../services/actionAttachments';
import { LifecycleResource } from '../services/LifecycleResource';

/** An API client that records each call and answers with `answer`. */
function fakeApi(answer: (path: string) => unknown = () => ({})) {
  const calls: { method: string; path: string; body?: unknown; params?: unknown }[] = [];
  const record = (method: string) => async (path: string, bodyOrOptions?: unknown, options?: { params?: unknown }) => {
    const body = method === 'get' || method === 'delete' ? undefined : bodyOrOptions;
    const params = (method === 'get' || method === 'delete' ? (bodyOrOptions as { params?: unknown } | undefined) : options)?.params;
    calls.push({ method, path, body, params });
    return { data: answer(path) };
  };
  const api = { get: record('get'), post: record('post'), delete: record('delete'), patch: record('patch') } as unknown as ApiClient;
  return { api, calls };
}

describe('the lifecycle calls', () => {
  it.each([
    ['an empty moment is not sent', '', { status: OrderStatus.INRENT, order_inventories: [1] }],
    ['a null moment is not sent', null, { status: OrderStatus.INRENT, order_inventories: [1] }],
    ['a moment is sent', '2026-12-01T10:00:00.000Z', { status: OrderStatus.INRENT, order_inventories: [1], datetime: '2026-12-01T10:00:00.000Z' }],
  ])('%s', async (_name, datetime, body) => {
    const { api, calls } = fakeApi();
    await new LifecycleResource(api).sendAction(7, { status: OrderStatus.INRENT, order_inventories: [1], datetime });
    expect(calls).toEqual([{ method: 'post', path: '/v1/crm/requests/7/action/', body, params: { skip_error_handling: true } }]);
  });

  it('says which way a pause goes, so a repeated request cannot toggle twice', async () => {
    const { api, calls } = fakeApi();
    const resource = new LifecycleResource(api);
    await resource.setPaused(7, true);
    await resource.setPaused(7, false);
    expect(calls.map((call) => [call.path, call.body])).toEqual([['/v1/crm/requests/7/pause/', { paused: true }], ['/v1/crm/requests/7/pause/', { paused: false }]]);
  });

  it('reads pauses, archives, restores and files inspections at their addresses', async () => {
    const { api, calls } = fakeApi((path) => (path.endsWith('pause/') ? { results: [{ id: 1, start_at: 'x', end_at: null }] } : {}));
    const resource = new LifecycleResource(api);
    expect(await resource.listPauses(7)).toHaveLength(1);
    await resource.archive(7);
    await resource.restore(7);
    await resource.createInspection({ request_id: 7, inventories: [] });
    expect(calls.map((call) => `${call.method} ${call.path}`)).toEqual([
      'get /v1/crm/requests/7/pause/',
      'delete /v1/crm/requests/7/',
      'delete /v1/crm/requests/7/archive/',
      'post /v1/crm/inventorizations/bulk_create/',
    ]);
  });

  it('posts comments and uploads photos one form each, failing when one fails', async () => {
    let next = 40;
    const { api, calls } = fakeApi(() => ({ id: next++ }));
    const attachments = createActionAttachments(api);
    await attachments.postComment({ content_type: 'orderrequestaction', object_id: 3, body: 'hi' });
    const ids = await attachments.uploadImages([new File(['a'], 'a.jpg'), new File(['b'], 'b.jpg')], { content_type: 'inventory', object_id: 9 });
    expect(ids).toEqual([41, 42]);
    expect(calls[0]).toMatchObject({ path: '/v1/attachments/comments/', body: { content_type: 'orderrequestaction', object_id: 3, body: 'hi', links: [] } });
    const form = calls[1].body as FormData;
    expect([calls[1].path, form.get('content_type'), form.get('object_id'), (form.get('image') as File).name]).toEqual(['/v1/attachments/images/', 'inventory', '9', 'a.jpg']);

    const failing = { ...api, post: async () => { throw new Error('too big'); } } as unknown as ApiClient;
    await expect(createActionAttachments(failing).uploadImages([new File(['a'], 'a.jpg')], { content_type: 'inventory', object_id: 9 })).rejects.toThrow('too big');
  });
});
