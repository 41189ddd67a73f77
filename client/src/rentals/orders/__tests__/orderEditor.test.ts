import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it } from 'vitest';
import { OrderEditor } from '../services/OrderEditor';
import { OrderFilterStore } from '../services/OrderFilterStore';
import type { OrderServices } from '../services/orderServices';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../types/Order';
import type { ServiceLine } from '../types/ServiceLine';
import type { LinePayload } from '../utils/planLineSave';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-23T05:00:00.000Z';
const SPLIT = '2026-12-21T05:00:00.000Z';
const networkError = () => new AxiosError('Network Error', 'ERR_NETWORK', { headers: new AxiosHeaders() });

/** An in-memory service: one order, its lines, and switches to make calls fail or wait. */
function fakeService() {
  let nextId = 100;
  const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, rental_point: 1 };
  const lines = new Map<number, OrderItem & { key?: string | null }>();
  const serviceLines = new Map<number, ServiceLine>();
  const calls: string[] = [];
  const control = { failCreateAfterWrite: false, failPatch: false, holdPatch: null as Promise<void> | null };
  const save = (payload: LinePayload & { key?: string }) => {
    const existing = [...lines.values()].find((line) => payload.key && line.key === payload.key);
    const id = payload.id ?? existing?.id ?? nextId++;
    lines.set(id!, { ...payload, id, inventory: payload.inventory === null ? null : { id: payload.inventory, group: 3 } } as OrderItem);
    return lines.get(id!)!;
  };
  const services = {
    orders: {
      get: async () => ({ ...order }),
      listDiscounts: async () => [],
      listInventories: async () => [...lines.values()].map((line) => ({ ...line, inventory: line.inventory?.id ?? null }) as unknown as OrderItem),
      patch: async (_id: number, body: Partial<Order>) => {
        calls.push('patch');
        if (control.holdPatch) await control.holdPatch;
        if (control.failPatch) throw networkError();
        Object.assign(order, body);
        return { ...order };
      },
    },
    lines: {
      bulkCreate: async (_id: number, items: LinePayload[]) => {
        calls.push(`create:${items.length}`);
        const created = items.map(save);
        if (control.failCreateAfterWrite) throw networkError();
        return created;
      },
      bulkUpdate: async (_id: number, items: LinePayload[]) => {
        calls.push(`update:${items.length}`);
        items.forEach(save);
      },
      bulkDelete: async (_id: number, ids: number[]) => {
        calls.push(`delete:${ids.length}`);
        ids.forEach((id) => lines.delete(id));
      },
      postGroup: async (_id: number, body: { inventory_id?: number }) => [
        { id: null, inventory: body.inventory_id, inventory_group: 3, type: ItemKind.RENT, tarif: 1, tarif_price: '1000', tarif_duration: '1 00:00:00' },
      ],
      unavailables: async () => [],
      exchange: async (id: number) => {
        calls.push(`exchange:${id}`);
        const old = lines.get(id)!;
        const successor = { ...old, id: nextId++, key: null, start_at: SPLIT, end_at: old.end_at };
        lines.set(id, { ...old, end_at: SPLIT, exchange: successor.id });
        lines.set(successor.id!, successor);
        return successor;
      },
    },
    serviceLines: {
      ofOrder: async () => [...serviceLines.values()].map((line) => ({ ...line })),
      patchLine: async (id: number, body: Partial<ServiceLine>) => {
        calls.push(`service:${id}`);
        serviceLines.set(id, { ...serviceLines.get(id)!, ...body });
      },
    },
    filters: new OrderFilterStore(async () => undefined),
    catalog: { units: async (ids: number[]) => ids.map((id) => ({ id, name: `Unit ${id}`, group: 3 })), tariffsOfGroup: async () => [], timePeriods: async () => [] },
  } as unknown as OrderServices;
  return { services, lines, serviceLines, calls, control, order };
}

async function openEditor() {
  const service = fakeService();
  const editor = new OrderEditor(7, service.services);
  await editor.load();
  return { editor, ...service };
}

describe('OrderEditor save', () => {
  it('saves new units once and reads them back as saved lines', async () => {
    const { editor, lines, calls } = await openEditor();
    await editor.addUnit({ id: 11, group: 3, name: 'Unit 11' });
    await editor.addUnit({ id: 12, group: 3, name: 'Unit 12' });
    expect(editor.state.dirty).toBe(true);
    const [first, second] = await Promise.all([editor.save(), editor.save()]);
    expect(first).toBe(second);
    expect(first.ok).toBe(true);
    expect(calls).toEqual(['create:2', 'patch']);
    expect(lines.size).toBe(2);
    expect(editor.state.dirty).toBe(false);
    expect(Object.keys(editor.state.lines).every((key) => /^\d+-1[12]$/.test(key))).toBe(true);
    expect(editor.state.lines[Object.keys(editor.state.lines)[0]].inventory?.name).toMatch(/^Unit/);
  });

  it('an edit made while the save runs stays unsaved and is saved by the next save', async () => {
    const { editor, control, order } = await openEditor();
    let release!: () => void;
    control.holdPatch = new Promise<void>((resolve) => (release = resolve));
    const running = editor.save();
    await new Promise((resolve) => setTimeout(resolve, 0));
    editor.setFields({ rental_point: 2 });
    const followUp = editor.save();
    control.holdPatch = null;
    release();
    expect((await running).ok).toBe(true);
    expect((await followUp).ok).toBe(true);
    expect(order.rental_point).toBe(2);
    expect(editor.state.dirty).toBe(false);
  });

  it('a save whose answers were lost keeps the form; the retry creates nothing twice', async () => {
    const { editor, lines, calls, control } = await openEditor();
    await editor.addUnit({ id: 11, group: 3 });
    control.failCreateAfterWrite = true;
    const failed = await editor.save();
    expect(failed).toMatchObject({ ok: false, step: 'create' });
    expect(editor.state.failure).toBe(failed);
    expect(lines.size).toBe(1);
    control.failCreateAfterWrite = false;
    expect((await editor.save()).ok).toBe(true);
    expect(lines.size).toBe(1);
    expect(calls).toEqual(['create:1', 'patch']);
    expect(editor.state.failure).toBeNull();
  });

  it('a failed order patch leaves the lines saved and the order fields unsaved until the retry', async () => {
    const { editor, control, calls, order } = await openEditor();
    await editor.addUnit({ id: 11, group: 3 });
    editor.setFields({ rental_point: 5 });
    control.failPatch = true;
    expect(await editor.save()).toMatchObject({ ok: false, step: 'order' });
    expect(editor.state.dirty).toBe(true);
    control.failPatch = false;
    expect((await editor.save()).ok).toBe(true);
    expect(calls).toEqual(['create:1', 'patch', 'patch']);
    expect(order.rental_point).toBe(5);
  });

  it('no rental point: nothing is sent', async () => {
    const { editor, calls } = await openEditor();
    editor.setFields({ rental_point: null });
    expect(await editor.save()).toMatchObject({ ok: false, step: 'validation' });
    expect(calls).toEqual([]);
  });
});

describe('OrderEditor line replacement', () => {
  async function withSavedUnit() {
    const opened = await openEditor();
    await opened.editor.addUnit({ id: 11, group: 3, name: 'Unit 11' });
    await opened.editor.save();
    opened.calls.length = 0;
    return { ...opened, key: Object.keys(opened.editor.state.lines)[0] };
  }

  it('a replaced unit is written to the same line, which then sits under its new key', async () => {
    const { editor, calls, lines, key } = await withSavedUnit();
    expect((await editor.replaceUnit(key, { id: 12, group: 3, name: 'Unit 12' }))?.ok).toBe(true);
    expect(calls).toEqual(['update:1', 'patch']);
    expect([...lines.values()].map((line) => line.inventory?.id)).toEqual([12]);
    expect(Object.keys(editor.state.lines)).toEqual([key.replace(/-11$/, '-12')]);
    expect(editor.state.dirty).toBe(false);
  });

  it('a tariff replacement splits the line; the form then holds both and a save sends nothing for them', async () => {
    const { editor, calls, key } = await withSavedUnit();
    editor.setFields({ rental_point: 4 });
    expect((await editor.replaceTariff(key))?.ok).toBe(true);
    expect(calls).toEqual(['exchange:100', 'patch']);
    const form = Object.values(editor.state.lines).map((line) => [line.id, line.exchange ?? null, line.start_at, line.end_at]);
    expect(form).toEqual([[100, 101, START, SPLIT], [101, null, SPLIT, END]]);
    expect(editor.state.dirty).toBe(false);
  });
});

describe('OrderEditor service lines', () => {
  it('a line without a worker stops the save before anything is sent; with one it is saved and moves with the period', async () => {
    const service = fakeService();
    service.serviceLines.set(4, { id: 4, service: 2, tarif_price: '500', tarif_duration: '1 00:00:00', start_at: START, end_at: END, worker: null });
    const editor = new OrderEditor(7, service.services);
    await editor.load();
    editor.updateService(4, { info: 'у входа' });
    expect(await editor.save()).toMatchObject({ ok: false, step: 'validation', reason: 'fields' });
    expect(service.calls).toEqual([]);
    editor.updateService(4, { worker: 3 });
    editor.setFields({ rent_end: '2026-12-24T05:00:00.000Z' });
    expect((await editor.save()).ok).toBe(true);
    expect(service.calls).toEqual(['service:4', 'patch']);
    expect(service.serviceLines.get(4)).toMatchObject({ worker: 3, info: 'у входа', end_at: '2026-12-24T05:00:00.000Z' });
    expect(editor.state.dirty).toBe(false);
  });
});
