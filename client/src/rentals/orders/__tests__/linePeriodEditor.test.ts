import { describe, expect, it } from 'vitest';
import { OrderEditor } from '../services/OrderEditor';
import { OrderFilterStore } from '../services/OrderFilterStore';
import type { OrderServices } from '../services/orderServices';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../types/Order';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-21T06:00:00.000Z'; // 25 hours
const DAY = 86400;

/** A service holding one order with two saved lines; it answers the period route with a weekly tariff. */
function fakeService(order: Partial<Order> = {}) {
  const calls: string[] = [];
  const stored: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, rental_point: 2, ...order };
  const saved = (id: number, unit: number): OrderItem => ({
    id, inventory: unit as unknown as OrderItem['inventory'], inventory_group: 3, type: ItemKind.RENT, tarif: 1, tarif_price: '1000', tarif_duration: '1 00:00:00', start_at: START, end_at: END,
  });
  let lines = [saved(1, 11), saved(2, 12)];
  const services = {
    orders: { get: async () => ({ ...stored }), listDiscounts: async () => [], listInventories: async () => lines.map((line) => ({ ...line })), patch: async () => ({ ...stored }) },
    lines: {
      periodChange: async (_id: number, body: { inventory_ids: number[]; time_period: number }) => {
        calls.push(`period:${body.time_period}:${body.inventory_ids.join(',')}`);
        return body.inventory_ids.map((id) => ({ id, tarif: 2, tarif_price: '60000.00', tarif_duration: '7 00:00:00' }));
      },
      bulkDelete: async (_id: number, ids: number[]) => {
        calls.push(`delete:${ids.join(',')}`);
        lines = lines.filter((line) => !ids.includes(line.id!));
      },
      bulkUpdate: async () => calls.push('update'),
      bulkCreate: async () => [],
      unavailables: async () => [],
    },
    serviceLines: { ofOrder: async () => [] },
    filters: new OrderFilterStore(async () => undefined),
    catalog: {
      units: async (ids: number[]) => ids.map((id) => ({ id, name: `Unit ${id}`, group: 3 })),
      tariffsOfGroup: async () => [{ id: 1, price: '1000', time_period: 2 }, { id: 2, price: '5000', time_period: 4 }],
      timePeriods: async () => [{ id: 2, time: DAY }, { id: 4, time: 7 * DAY }],
    },
  } as unknown as OrderServices;
  return { services, calls };
}

async function open(order: Partial<Order> = {}, onlyPoint: number | null = null) {
  const fake = fakeService(order);
  const editor = new OrderEditor(7, fake.services, () => onlyPoint);
  await editor.load();
  return { editor, ...fake };
}

describe('OrderEditor default period and line periods', () => {
  it('a day on an order of 25 hours ends it two days after the start; the service re-tariffs the lines, which take the period', async () => {
    const { editor, calls } = await open();
    await editor.setDefaultPeriod(4, DAY);
    expect(editor.state.fields?.rent_end).toBe('2026-12-22T05:00:00.000Z');
    expect(calls).toEqual(['period:4:1,2']);
    for (const line of Object.values(editor.state.lines)) {
      expect(line).toMatchObject({ tarif: 2, tarif_price: '60000.00', tarif_duration: '7 00:00:00', start_at: START, end_at: '2026-12-22T05:00:00.000Z' });
    }
    expect(editor.state.dirty).toBe(true);
  });

  it('an unsaved line takes its group\'s tariff of the period; a group without one keeps the line\'s tariff', async () => {
    const { editor, calls } = await open();
    const fresh = (group: number): OrderItem => ({ id: null, inventory: { id: 20 + group, group }, inventory_group: group, type: ItemKind.RENT, tarif: 1, tarif_price: '1000', tarif_duration: '1 00:00:00', start_at: START, end_at: END });
    editor.replaceLines([], { key_a: fresh(3) });
    await editor.setDefaultPeriod(4, 7 * DAY);
    expect(calls).toEqual(['period:4:1,2']);
    expect(editor.state.lines.key_a).toMatchObject({ tarif: 2, tarif_price: '5000', tarif_duration: '7 00:00:00' });
    await editor.setDefaultPeriod(3, 3600);
    expect(editor.state.lines.key_a).toMatchObject({ tarif: 2, tarif_price: '5000' });
  });

  it('a completed order keeps its end and asks nothing', async () => {
    const { editor, calls } = await open({ status: OrderStatus.COMPLETED });
    await editor.setDefaultPeriod(4, DAY);
    expect(editor.state.fields).toMatchObject({ rent_end: END, default_tarif_period: 4 });
    expect(calls).toEqual([]);
  });

  it('loads as Flexible when a line has its own end; a line ending after the order widens it; Regular puts it back', async () => {
    const { editor } = await open();
    expect(editor.state.flexOrder).toBe(false);
    editor.setFlexOrder(true);
    const [key] = Object.keys(editor.state.lines);
    editor.setLinePeriod(key, 'end_at', '2026-12-23T05:00:00.000Z');
    expect(editor.state.fields?.rent_end).toBe('2026-12-23T05:00:00.000Z');
    expect(Object.values(editor.state.lines).map((line) => line.end_at)).toEqual(['2026-12-23T05:00:00.000Z', END]);
    editor.setFlexOrder(false);
    expect(Object.values(editor.state.lines).map((line) => line.end_at)).toEqual(['2026-12-23T05:00:00.000Z', '2026-12-23T05:00:00.000Z']);
  });
});

describe('OrderEditor deleting lines', () => {
  it('a saved line is deleted at once and the next save sends nothing for it', async () => {
    const { editor, calls } = await open();
    const [first] = Object.keys(editor.state.lines);
    await editor.deleteLines([first]);
    expect(calls).toEqual(['delete:1']);
    expect(Object.keys(editor.state.lines)).toHaveLength(1);
    expect(editor.state.dirty).toBe(false);
  });

  it('a refused delete keeps the line in the form', async () => {
    const { editor, services } = await open();
    (services.lines as unknown as { bulkDelete: () => Promise<void> }).bulkDelete = async () => {
      throw new Error('refused');
    };
    const [first] = Object.keys(editor.state.lines);
    await expect(editor.deleteLines([first])).rejects.toThrow('refused');
    expect(Object.keys(editor.state.lines)).toHaveLength(2);
  });

  it('queued deletes wait for the save', async () => {
    const { editor, calls } = await open();
    editor.queueDeleteByKeys([Object.keys(editor.state.lines)[1]]);
    expect(calls).toEqual([]);
    expect(editor.state.dirty).toBe(true);
    expect((await editor.save()).ok).toBe(true);
    expect(calls).toContain('delete:2');
  });
});

describe('OrderEditor rental point', () => {
  it('the tenant\'s only rental point is forced over the order\'s', async () => {
    const { editor } = await open({ rental_point: 2 }, 5);
    expect(editor.state.fields?.rental_point).toBe(5);
  });
});
