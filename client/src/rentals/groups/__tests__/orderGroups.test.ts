import { describe, expect, it } from 'vitest';
import { OrderEditor } from '../../orders/services/OrderEditor';
import { OrderFilterStore } from '../../orders/services/OrderFilterStore';
import type { GroupProposal } from '../../orders/services/OrderLinesResource';
import type { OrderServices } from '../../orders/services/orderServices';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../../orders/types/Order';
import type { LinePayload } from '../../orders/utils/planLineSave';
import { OrderGroups } from '../services/OrderGroups';
import type { OrderGroupsResource } from '../services/OrderGroupsResource';
import { groupEntries } from '../utils/groupEntries';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-22T05:00:00.000Z';

/** One order and a service that proposes free units 100, 101, … of product 10 (then unit-less lines). */
function openOrder(keepUnits: boolean, saved: OrderItem[] = []) {
  const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, rental_point: 1, default_tarif_period: 2 };
  const created: LinePayload[] = [];
  const deleted: number[][] = [];
  const proposals: GroupProposal[] = [];
  const services = {
    orders: { get: async () => ({ ...order }), listDiscounts: async () => [], listInventories: async () => saved, patch: async () => ({ ...order }) },
    lines: { bulkCreate: async (_id: number, items: LinePayload[]) => (created.push(...items), []), bulkUpdate: async () => undefined, bulkDelete: async (_id: number, ids: number[]) => void deleted.push(ids), unavailables: async () => [] },
    serviceLines: { ofOrder: async () => [] },
    filters: new OrderFilterStore(async () => undefined),
    catalog: { units: async () => [], tariffsOfGroup: async () => [], timePeriods: async () => [] },
    schedules: {},
  } as unknown as OrderServices;
  const postGroup = async (_id: number, body: GroupProposal): Promise<OrderItem[]> => {
    proposals.push(body);
    const free = [100, 101, 102].filter((id) => !body.exclude_ids?.includes(id));
    return Array.from({ length: body.count }, (_, index) => ({
      id: null, inventory: free[index] ? { id: free[index], group: 10, extra: { colour: index ? 'white' : 'black' } } : null, inventory_group: 10,
      type: ItemKind.RENT, tarif: 5, tarif_price: '1000.00', tarif_duration: '1 00:00:00', start_at: START, end_at: END,
    }));
  };
  const asked: number[] = [];
  const resource = {
    listGroups: async () => [{ id: 10, name: 'Camera', unique_id: 'CAM' }],
    getGroup: async (id: number) => (asked.push(id), { id, name: `Product ${id}` }),
  } as unknown as OrderGroupsResource;
  const editor = new OrderEditor(7, services);
  const groups = new OrderGroups(editor, resource, { postGroup }, () => keepUnits);
  const entry = () => groupEntries(editor.state.lines, OrderStatus.REQUEST, new Map(), []).entries[0];
  return { editor, groups, created, deleted, proposals, entry, asked };
}

describe('quantities of a product on an open order', () => {
  it('asks for the quantity at the order period and default tariff period, keeps units with occupation, and saves the lines', async () => {
    const { editor, groups, created, proposals, entry } = openOrder(true);
    await editor.load();
    expect(await groups.addQuantity({ id: 10, name: 'Camera' } as never, 2)).toBe(2);
    expect(proposals[0]).toEqual({ group: 10, count: 2, filter: {}, time_period: 2, start_at: START, end_at: END, exclude_ids: [] });
    expect(Object.values(editor.state.lines).map((line) => line.inventory?.id)).toEqual([100, 101]);
    expect(groups.groups[10].name).toBe('Camera');
    expect(groups.tariffs()).toEqual({ 10: 5 });

    // One more like the last line: its unit's custom fields are the filter; units on the order are left out.
    await groups.addOneMore(entry());
    expect(proposals[1]).toMatchObject({ count: 1, filter: { colour: 'white' }, exclude_ids: [100, 101] });
    expect(entry().keys).toHaveLength(3);

    expect((await editor.save()).ok).toBe(true);
    expect(created.map((line) => [line.inventory, line.inventory_group, line.tarif])).toEqual([[100, 10, 5], [101, 10, 5], [102, 10, 5]]);
  });

  it('without occupation the lines carry no unit; products not on the saved order are read once, after its list', async () => {
    const { editor, groups, created, asked } = openOrder(false);
    await editor.load();
    await groups.fetchMissing([10, 20]);
    expect(asked).toEqual([]);
    await groups.load();
    await groups.fetchMissing([10, 20]);
    await groups.fetchMissing([10, 20]);
    expect(asked).toEqual([20]);
    expect(groups.groups[20].name).toBe('Product 20');
    await groups.addQuantity(10, 2);
    expect(Object.values(editor.state.lines).map((line) => line.inventory)).toEqual([null, null]);
    await editor.save();
    expect(created.map((line) => line.inventory)).toEqual([null, null]);
  });

  it('minus deletes the last line at once, delete all of them; a group tariff prices every line not returned', async () => {
    const saved: OrderItem[] = [11, 12, 13].map((id) => ({
      id, inventory: null, inventory_group: 10, type: ItemKind.RENT, tarif: 5, tarif_price: '1000.00', tarif_duration: '1 00:00:00',
      start_at: START, end_at: END, fact_start_at: id === 11 ? START : null, fact_end_at: id === 11 ? START : null,
    }));
    const { editor, groups, deleted, entry } = openOrder(false, saved);
    await editor.load();
    groups.applyTariff(entry(), { tarif: 6, tarif_price: '6000.00', tarif_duration: '7 00:00:00' });
    expect(Object.values(editor.state.lines).map((line) => line.tarif)).toEqual([5, 6, 6]);
    expect(groups.tariffs()[10]).toBe(6);

    await groups.removeLast(entry());
    expect(entry().keys).toEqual(['11', '12']);
    expect(deleted).toEqual([[13]]);

    await groups.removeAll(entry());
    expect(deleted).toEqual([[13], [11, 12]]);
    expect(groupEntries(editor.state.lines, OrderStatus.REQUEST, new Map(), []).entries).toEqual([]);
  });
});
