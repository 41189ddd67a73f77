import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it } from 'vitest';
import { ItemKind, type OrderItem } from '../types/Order';
import { runOrderSave, type SavePorts } from '../services/runOrderSave';
import { moveLinesWithPeriod } from '../utils/moveLinesWithPeriod';
import type { LineSavePlan } from '../utils/planLineSave';

const failure = (status: number, data: unknown) =>
  new AxiosError('failed', 'ERR', undefined, undefined, { status, data, statusText: '', headers: {}, config: { headers: new AxiosHeaders() } });

const clash = failure(400, { error: 'Units are booked', inventories: [{ id: 9, name: 'Bike', request_id: 3 }], type: 'unavailable' });

function ports(failAt: Partial<Record<'delete' | 'update' | 'create' | 'order' | 'after' | 'service' | 'post:key_s2', unknown>> = {}) {
  const calls: string[] = [];
  const port = (name: keyof typeof failAt) => async (...args: unknown[]) => {
    calls.push(`${name}${typeof args[1] === 'boolean' ? `:${args[1]}` : ''}`);
    if (failAt[name]) throw failAt[name];
    return name === 'create' ? [{ id: 50 }] : undefined;
  };
  const api = {
    bulkDelete: port('delete'),
    bulkUpdate: port('update'),
    bulkCreate: port('create'),
    patchService: async (id: number) => {
      calls.push(`service:${id}`);
      if (failAt.service) throw failAt.service;
    },
    postService: async (body: { key: string }) => {
      calls.push(`post:${body.key}`);
      if (failAt[`post:${body.key}` as 'post:key_s2']) throw failAt['post:key_s2'];
    },
    patchOrder: port('order'),
    afterOrder: port('after'),
  } as unknown as SavePorts;
  return { api, calls };
}

const plan = (create = 1, update = 1, remove = 1): LineSavePlan => ({
  create: Array.from({ length: create }, (_, i) => ({ key: `key_${i}`, line: { key: `key_${i}` } as never })),
  update: Array.from({ length: update }, (_, i) => ({ id: i + 1 }) as never),
  delete: Array.from({ length: remove }, (_, i) => i + 10),
});

describe('runOrderSave', () => {
  it.each<[string, LineSavePlan, Parameters<typeof ports>[0], string[], string | null]>([
    ['every step in order', plan(), {}, ['delete', 'update:false', 'create:false', 'order', 'after'], null],
    ['only what the plan holds', plan(0, 0, 0), {}, ['order', 'after'], null],
    ['a failure after the order is written does not fail the save', plan(0, 0, 0), { after: failure(400, {}) }, ['order', 'after'], null],
    ['a failed update stops before creating', plan(), { update: failure(500, {}) }, ['delete', 'update:false'], 'lines'],
    ['a failed create leaves the order unpatched', plan(), { create: failure(500, {}) }, ['delete', 'update:false', 'create:false'], 'create'],
    ['a failed order patch is reported as such', plan(), { order: failure(400, { client: ['bad'] }) }, ['delete', 'update:false', 'create:false', 'order'], 'order'],
  ])('%s', async (_name, savePlan, failAt, calls, failedStep) => {
    const { api, calls: seen } = ports(failAt);
    const outcome = await runOrderSave(savePlan, { client: 1 }, api, false);
    expect(seen).toEqual(calls);
    expect(outcome.ok ? null : outcome.step).toBe(failedStep);
  });

  it('a clash comes back with the clashing units; with force the same lines go again', async () => {
    const first = ports({ create: clash });
    const outcome = await runOrderSave(plan(1, 0, 0), {}, first.api, false);
    expect(outcome.ok).toBe(false);
    expect(!outcome.ok && outcome.clash?.inventories[0].request_id).toBe(3);
    const again = ports();
    expect((await runOrderSave(plan(1, 0, 0), {}, again.api, true)).ok).toBe(true);
    expect(again.calls).toEqual(['create:true', 'order', 'after']);
  });

  const services = { patch: [{ id: 4, body: {} }], create: [{ key: 'key_s1', body: { key: 'key_s1' } }, { key: 'key_s2', body: { key: 'key_s2' } }] };

  it.each<[string, Parameters<typeof ports>[0], string[], string | null, string[] | undefined]>([
    ['service changes go with the line changes, new services after the line creates', {}, ['delete', 'update:false', 'service:4', 'create:false', 'post:key_s1', 'post:key_s2', 'order', 'after'], null, undefined],
    ['a failed service change stops before anything is created', { service: failure(400, { worker: ['required'] }) }, ['delete', 'update:false', 'service:4'], 'services', []],
    ['a failed service post leaves the order unpatched and names the lines to post again', { 'post:key_s2': failure(500, {}) }, ['delete', 'update:false', 'service:4', 'create:false', 'post:key_s1', 'post:key_s2'], 'services', ['key_s2']],
  ])('%s', async (_name, failAt, calls, failedStep, failedServices) => {
    const { api, calls: seen } = ports(failAt);
    const outcome = await runOrderSave(plan(), {}, api, false, services);
    expect(seen).toEqual(calls);
    expect(outcome.ok ? null : outcome.step).toBe(failedStep);
    expect(outcome.ok ? undefined : outcome.failedServices).toEqual(failedServices);
  });

  it('other failures are not clashes', async () => {
    const outcome = await runOrderSave(plan(1, 0, 0), {}, ports({ create: failure(400, { error: 'x' }) }).api, false);
    expect(!outcome.ok && outcome.clash).toBeUndefined();
  });
});

describe('moveLinesWithPeriod', () => {
  const S0 = '2026-12-20T04:00:00.000Z';
  const E0 = '2026-12-23T04:00:00.000Z';
  const line = (start: string, end: string, extra: Partial<OrderItem> = {}): OrderItem => ({
    id: 1, inventory: null, inventory_group: 1, type: ItemKind.RENT, tarif: null, tarif_price: 0, tarif_duration: null,
    start_at: start, end_at: end, ...extra,
  });

  it.each([
    ['a line with the order\'s dates follows both', line(S0, E0), '2026-12-21T04:00:00.000Z', '2026-12-25T04:00:00.000Z', ['2026-12-21T04:00:00.000Z', '2026-12-25T04:00:00.000Z']],
    ['a start later than the line\'s end moves both to the new start', line(S0, '2026-12-21T04:00:00.000Z'), '2026-12-22T04:00:00.000Z', E0, ['2026-12-22T04:00:00.000Z', '2026-12-22T04:00:00.000Z']],
    ['a line inside the period stays', line('2026-12-21T04:00:00.000Z', '2026-12-22T04:00:00.000Z'), '2026-12-19T04:00:00.000Z', '2026-12-24T04:00:00.000Z', ['2026-12-21T04:00:00.000Z', '2026-12-22T04:00:00.000Z']],
    ['a returned line keeps its dates', line(S0, E0, { fact_end_at: E0 }), '2026-12-21T04:00:00.000Z', '2026-12-25T04:00:00.000Z', [S0, E0]],
  ])('%s', (_name, item, s1, e1, expected) => {
    const moved = moveLinesWithPeriod({ a: item }, S0, E0, s1, e1).a;
    expect([moved.start_at, moved.end_at]).toEqual(expected);
  });
});
