import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it } from 'vitest';
import { OrderActionType, OrderStatus, type Order } from '../../orders/types/Order';
import { ActionGate } from '../services/ActionGate';
import { cancelOrder, runAction, type ActionPorts } from '../services/runAction';
import type { ActionRequest } from '../types/Lifecycle';
import { actionRequest, inspectionPath, inspectionRouteAction } from '../utils/actionRequest';

const refusal = (status: number, data: unknown) =>
  new AxiosError('refused', 'ERR_BAD_REQUEST', undefined, undefined, { status, data, statusText: '', headers: {}, config: { headers: new AxiosHeaders() } });

/** Ports that record every call in order; the action answers or fails as told. */
function ports(answer: Partial<Order> | Error, fail: { comment?: boolean; upload?: boolean } = {}) {
  const calls: string[] = [];
  const sent: ActionRequest[] = [];
  const comments: unknown[] = [];
  const port: ActionPorts = {
    async sendAction(_id, body) {
      calls.push('action');
      sent.push(body);
      if (answer instanceof Error) throw answer;
      return { id: 7, client: null, rent_start: null, rent_end: null, status: OrderStatus.INRENT, ...answer } as Order;
    },
    attachments: {
      async postComment(comment) {
        calls.push(`comment ${comment.content_type} ${comment.object_id}`);
        comments.push(comment);
        if (fail.comment) throw refusal(500, {});
        return { id: 1 };
      },
      async uploadImages(files, target) {
        calls.push(`photos ${files.length} ${target.content_type} ${target.object_id}`);
        if (fail.upload) throw refusal(500, {});
        return files.map((_, index) => index + 1);
      },
    },
    track: (event, properties) => calls.push(`track ${event} ${JSON.stringify(properties)}`),
  };
  return { port, calls, sent, comments };
}

const order = { id: 7, status: OrderStatus.RESERVED };
const photo = new File(['x'], 'a.jpg', { type: 'image/jpeg' });
const actions = [
  { id: 3, type: OrderActionType.RESERVATION, created_at: '' },
  { id: 9, type: OrderActionType.ISSUE, created_at: '' },
  { id: 12, type: OrderActionType.ISSUE, created_at: '' },
];

describe('action requests', () => {
  it.each([
    ['reserve', [], null, { status: 1, action: 0 }],
    ['collect', [1, 2], '2026-12-01T10:00:00.000Z', { status: 1, action: 5, order_inventories: [1, 2], datetime: '2026-12-01T10:00:00.000Z' }],
    ['issue', [1], '', { status: 2, action: 1, order_inventories: [1] }],
    ['receive', [], undefined, { status: 4, action: 2, order_inventories: [] }],
    ['cancel', [1], '2026-12-01T10:00:00.000Z', { status: 3, datetime: '2026-12-01T10:00:00.000Z' }],
  ] as const)('%s', (kind, ids, moment, body) => expect(actionRequest(kind, [...ids], moment)).toEqual(body));

  it.each([
    ['rent', 'start', 'issue'],
    ['issue', 'start', 'issue'],
    ['receive', 'complete', 'receive'],
    ['receive', 'start', null],
    ['rent', 'complete', null],
    [null, null, null],
  ])('a phone inspection of type %s and action %s ends in %s', (type, action, expected) => expect(inspectionRouteAction(type, action)).toBe(expected));

  it.each([
    ['issue', [1, 2], null, '/orders/7/inventorization?type=issue&ids=1%2C2&action=start'],
    ['receive', [3], '2026-12-01T10:00:00.000Z', '/orders/7/inventorization?type=receive&ids=3&action=complete&datetime=2026-12-01T10%3A00%3A00.000Z'],
  ] as const)('a phone %s inspects on its own page', (action, ids, moment, path) => {
    const url = new URL(inspectionPath(7, action, [...ids], moment), 'http://x');
    expect(`${url.pathname}?${url.searchParams.toString()}`).toBe(path);
    expect(inspectionRouteAction(url.searchParams.get('type'), url.searchParams.get('action'))).toBe(action);
  });
});

describe('running an action', () => {
  it('files the comment and photos on the newest action of its type, then reports the status change', async () => {
    const { port, calls } = ports({ actions, status: OrderStatus.INRENT });
    const outcome = await runAction(port, order, 'issue', [1], { comment: ' handed over ', photos: [photo] });
    expect(outcome).toMatchObject({ ok: true, notes: [] });
    expect(calls).toEqual([
      'action',
      'comment orderrequestaction 12',
      'photos 1 orderrequestaction 12',
      'track order_status_changed {"order_id":7,"from_status":1,"to_status":2}',
    ]);
  });

  it('falls back to the first action record when none has its type', async () => {
    const { port, calls } = ports({ actions });
    await runAction(port, order, 'receive', [], { comment: 'ok' });
    expect(calls[1]).toBe('comment orderrequestaction 3');
  });

  it('keeps the action when its comment or photos fail', async () => {
    const { port, calls } = ports({ actions }, { comment: true, upload: true });
    const outcome = await runAction(port, order, 'issue', [1], { comment: 'x', photos: [photo] });
    expect(outcome).toMatchObject({ ok: true, notes: ['comment_failed', 'upload_failed'] });
    expect(calls.filter((call) => call === 'action')).toHaveLength(1);
  });

  it('files nothing when nothing was added', async () => {
    const { port, calls } = ports({ actions });
    await runAction(port, order, 'issue', [1], { comment: '  ' });
    expect(calls.map((call) => call.split(' ')[0])).toEqual(['action', 'track']);
  });

  it.each([
    ['a clash body opens the clash dialog', refusal(400, { error: 'Busy', inventories: [{ id: 1 }], type: 'clash' }), { kind: 'clash', clash: { error: 'Busy', inventories: [{ id: 1 }], type: 'clash' } }],
    ['a refusal in words shows the words', refusal(400, { error: 'Units are still out' }), { kind: 'message', text: 'Units are still out' }],
    ['a refusal with a detail shows the detail', refusal(400, { detail: 'No such order' }), { kind: 'message', text: 'No such order' }],
    ['an error that is not a text is a plain refusal', refusal(400, { error: { code: 1 } }), { kind: 'refused' }],
    ['a failure without a body is a plain refusal', new Error('down'), { kind: 'refused' }],
  ])('%s', async (_name, error, failure) => {
    const { port, calls } = ports(error);
    expect(await runAction(port, order, 'issue', [1], { comment: 'x', photos: [photo] })).toEqual({ ok: false, failure });
    expect(calls).toEqual(['action']);
  });
});

describe('cancelling', () => {
  it('records the reason only after the cancel went through', async () => {
    const { port, calls, sent, comments } = ports({ status: OrderStatus.CANCELED });
    const outcome = await cancelOrder(port, order, 'Client changed plans');
    expect(outcome.ok).toBe(true);
    expect(sent).toEqual([{ status: OrderStatus.CANCELED }]);
    expect(calls).toEqual(['action', 'comment orderrequest 7', 'track order_cancelled {"order_id":7,"cancel_reason":"Client changed plans"}']);
    expect(comments[0]).toMatchObject({ body: 'Client changed plans', context: { is_cancellation: true, status: OrderStatus.RESERVED } });
  });

  it('leaves no cancellation note when the service refuses', async () => {
    const { port, calls } = ports(refusal(400, { error: 'Units are out' }));
    expect(await cancelOrder(port, order, 'why')).toEqual({ ok: false, failure: { kind: 'message', text: 'Units are out' } });
    expect(calls).toEqual(['action']);
  });

  it('stays cancelled when the note cannot be filed', async () => {
    const { port } = ports({ status: OrderStatus.CANCELED }, { comment: true });
    expect(await cancelOrder(port, order, 'why')).toMatchObject({ ok: true, notes: ['comment_failed'] });
  });
});

describe('one issue or return at a time', () => {
  it('ignores a second request while one runs, and takes the next after it ends', async () => {
    const gate = new ActionGate();
    let release!: () => void;
    const runs: string[] = [];
    const first = gate.run(() => new Promise<string>((resolve) => { release = () => resolve('first'); runs.push('first'); }));
    const second = await gate.run(async () => { runs.push('second'); return 'second'; });
    expect(second).toBeUndefined();
    expect(gate.busy).toBe(true);
    release();
    expect(await first).toBe('first');
    expect(await gate.run(async () => 'third')).toBe('third');
    expect(runs).toEqual(['first']);
  });

  it('opens again after a failed flow', async () => {
    const gate = new ActionGate();
    await expect(gate.run(async () => { throw new Error('no'); })).rejects.toThrow('no');
    expect(gate.busy).toBe(false);
  });
});
