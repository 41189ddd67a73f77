import { describe, expect, it } from 'vitest';
import type { InventorySet } from '../../../catalog/sets';
import { OrderEditor } from '../../orders/services/OrderEditor';
import { OrderFilterStore, type StoredFilter } from '../../orders/services/OrderFilterStore';
import type { OrderServices } from '../../orders/services/orderServices';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../../orders/types/Order';
import type { LinePayload } from '../../orders/utils/planLineSave';
import { OrderSets } from '../services/OrderSets';
import type { OrderSetsResource, SetProposal } from '../services/OrderSetsResource';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-22T05:00:00.000Z';

const KIT: InventorySet = {
  id: 5, name: 'Light kit', category: 1, unique_id: 'KIT', static: false,
  items: [
    { id: 1, group_id: 10, count: 1, required: true, alternative: null },
    { id: 2, group_id: 20, count: 2, required: true, alternative: null },
  ],
  prices: [
    { id: 70, name: 'Day', period: 1, period_id: 1, time: 86400, price: '10500', cells: [{ id: 701, inventory_set: 1, price: '6500' }, { id: 702, inventory_set: 2, price: '2000' }] },
    { id: 71, name: 'Week', period: 2, period_id: 2, time: 604800, price: '52000', cells: [{ id: 711, inventory_set: 1, price: '32000' }, { id: 712, inventory_set: 2, price: '10000' }] },
  ],
};

/** The service as the sets side meets it: one order, proposals for the kit, the bulk create and the filter store. */
function openOrder() {
  const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, rental_point: 1 };
  const created: LinePayload[] = [];
  const stored: StoredFilter[] = [];
  const proposals: SetProposal[] = [];
  let group = 0;
  const services = {
    orders: { get: async () => ({ ...order }), listDiscounts: async () => [], listInventories: async () => [], patch: async () => ({ ...order }) },
    lines: { bulkCreate: async (_id: number, items: LinePayload[]) => (created.push(...items), []), bulkUpdate: async () => undefined, bulkDelete: async () => undefined, unavailables: async () => [] },
    serviceLines: { ofOrder: async () => [] },
    filters: new OrderFilterStore(async (_key, filter) => stored.push(filter)),
    catalog: { units: async () => [], tariffsOfGroup: async () => [], timePeriods: async () => [] },
    schedules: {},
  } as unknown as OrderServices;
  const resource = {
    listSets: async () => [KIT],
    postSet: async (_id: number, body: SetProposal): Promise<OrderItem[]> => {
      proposals.push(body);
      return body.filters.flatMap(({ count }) => Array.from({ length: count }, () => {
        const setGroup = `grp${String.fromCharCode(97 + group++)}xxxx`;
        return [[10, 100 + group], [20, 200 + group], [20, null]].map(([groupId, unit]) => ({
          id: null, inventory: unit === null ? null : { id: unit as number, group: groupId, name: `Unit ${unit}` }, inventory_group: groupId, set: 5, set_group: setGroup,
          type: ItemKind.RENT, tarif: groupId === 10 ? 701 : 702, tarif_price: groupId === 10 ? '6500' : '2000', tarif_duration: '1 00:00:00', start_at: START, end_at: END,
        }) as OrderItem);
      }).flat());
    },
  } as unknown as OrderSetsResource;
  const editor = new OrderEditor(7, services);
  return { editor, sets: new OrderSets(editor, resource), created, stored, proposals };
}

describe('sets on an open order', () => {
  it('adds the proposed members as new lines, leaves their units out of the pickers, and saves them with set and set group', async () => {
    const { editor, sets, created, stored, proposals } = openOrder();
    await editor.load();
    await sets.add(KIT, [{ count: 2, filter: {} }]);
    expect(proposals[0]).toMatchObject({ set: 5, start_at: START, end_at: END, exclude_ids: [], filters: [{ count: 2, filter: {} }] });
    expect(Object.keys(editor.state.lines)).toHaveLength(6);
    await editor.storeExcluded();
    expect(stored.at(-1)).toEqual({ exclude_ids: [101, 201, 102, 202] });

    await sets.add(KIT, [{ count: 1, filter: {} }]);
    expect(proposals[1].exclude_ids).toEqual([101, 201, 102, 202]);

    expect((await editor.save()).ok).toBe(true);
    expect(created).toHaveLength(9);
    expect(new Set(created.map((line) => line.set_group)).size).toBe(3);
    expect(created.every((line) => line.set === 5 && line.type === ItemKind.RENT)).toBe(true);
  });

  it('re-prices every set for a new default period and removes a whole set', async () => {
    const { editor, sets } = openOrder();
    await editor.load();
    await sets.load();
    await sets.add(KIT, [{ count: 1, filter: {} }]);
    sets.repriceForPeriod(2);
    const prices = Object.values(editor.state.lines).map((line) => [line.tarif, line.tarif_price, line.tarif_duration]);
    expect(prices).toEqual([[711, '32000.00', '7 00:00:00'], [712, '10000.00', '7 00:00:00'], [712, '10000.00', '7 00:00:00']]);
    sets.repriceForPeriod(99);
    expect(Object.values(editor.state.lines).map((line) => line.tarif)).toEqual([711, 712, 712]);
    const [instance] = (await import('../utils/setInstances')).setInstances(editor.state.lines);
    sets.remove(instance);
    expect(editor.state.lines).toEqual({});
  });
});
