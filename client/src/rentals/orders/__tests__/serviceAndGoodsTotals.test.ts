import { describe, expect, it } from 'vitest';
import { priceOrder } from '../../pricing';
import { saleLines } from '../../goods';
import { OrderEditor } from '../services/OrderEditor';
import { OrderFilterStore } from '../services/OrderFilterStore';
import type { OrderServices } from '../services/orderServices';
import { OrderStatus, type Order } from '../types/Order';
import type { ServiceLine } from '../types/ServiceLine';
import { editorPriceInput } from '../utils/editorPriceInput';
import { serviceTariffChoice } from '../utils/newServiceLine';
import { formServices } from '../utils/serviceKeys';

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-23T05:00:00.000Z';
const DAY = 3;
const periods = new Map<number, unknown>([[DAY, 86400]]);
const onceTariff = { id: 21, name: 'Delivery', price: '2000', duriation: null, one_time_payment: true, order: 1 };
const dailyTariff = { id: 22, name: 'Instructor', price: '1500', duriation: DAY, one_time_payment: false, order: 1 };

function openEditor() {
  const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, rental_point: 1, tax_percent: '0' };
  const posted: Record<string, unknown>[] = [];
  const saved: ServiceLine[] = [];
  const services = {
    orders: { get: async () => ({ ...order }), listDiscounts: async () => [], listInventories: async () => [], patch: async () => ({ ...order }) },
    lines: { bulkCreate: async () => [], bulkUpdate: async () => undefined, bulkDelete: async () => undefined, unavailables: async () => [] },
    serviceLines: {
      ofOrder: async () => saved.map((line) => ({ ...line })),
      postLine: async (body: Record<string, unknown>) => {
        posted.push(body);
        const line = { ...body, id: 100 + saved.length } as unknown as ServiceLine;
        saved.push(line);
        return line;
      },
      patchLine: async () => undefined,
    },
    filters: new OrderFilterStore(async () => undefined),
    catalog: { units: async () => [], tariffsOfGroup: async () => [], timePeriods: async () => [] },
    schedules: {},
  } as unknown as OrderServices;
  return { editor: new OrderEditor(7, services), posted };
}

const due = (editor: OrderEditor) => {
  const { order, fields, lines, discounts, services, newServices } = editor.state;
  return Number(priceOrder(editorPriceInput(order!, fields!, lines, discounts, new Map(), formServices(services, newServices))).priceDiscount);
};

describe('services and goods in the editor\'s totals', () => {
  it('a one-time service counts once, a daily one per day, a good per piece; the save posts the services and the total stays', async () => {
    const { editor, posted } = openEditor();
    await editor.load();
    expect(due(editor)).toBe(0);

    editor.addService({ id: 1, name: 'Delivery' });
    editor.addService({ id: 2, name: 'Instructor' });
    const [onceKey, dailyKey] = Object.keys(editor.state.newServices);
    expect(editor.state.newServices[onceKey]).toMatchObject({ id: null, object_id: null, service: 1, price: 0, price_discount: 0, start_at: START, end_at: END });
    expect(due(editor)).toBe(0);

    editor.updateNewService(onceKey, { ...serviceTariffChoice(onceTariff, periods), worker: 5 });
    editor.updateNewService(dailyKey, { ...serviceTariffChoice(dailyTariff, periods), worker: 5 });
    expect(editor.state.newServices[dailyKey]).toMatchObject({ tarif: 22, tarif_price: '1500', tarif_duration: '1 00:00:00', one_time_payment: false });
    expect(editor.state.newServices[onceKey]).toMatchObject({ tarif: 21, tarif_duration: '', one_time_payment: true });
    expect(due(editor)).toBe(2000 + 3 * 1500);

    editor.replaceLines([], saleLines({ id: 9, name: 'Water', tarifs: [{ id: 4, name: 'Piece', price: '300' }] }, 2, editor.state.fields!));
    expect(due(editor)).toBe(2000 + 3 * 1500 + 2 * 300);
    editor.setFields({ rent_end: '2026-12-24T05:00:00.000Z' });
    expect(due(editor)).toBe(2000 + 4 * 1500 + 2 * 300);

    expect((await editor.save()).ok).toBe(true);
    expect(posted.map((body) => [body.service, body.tarif, body.one_time_payment])).toEqual([[1, 21, true], [2, 22, false]]);
    expect(editor.state.newServices).toEqual({});
    expect(Object.keys(editor.state.services)).toHaveLength(2);
  });

  it('a removed new service leaves the total and is not posted', async () => {
    const { editor, posted } = openEditor();
    await editor.load();
    editor.addService({ id: 1 });
    const [key] = Object.keys(editor.state.newServices);
    editor.updateNewService(key, { ...serviceTariffChoice(onceTariff), worker: 5 });
    expect(due(editor)).toBe(2000);
    editor.removeNewService(key);
    expect(due(editor)).toBe(0);
    expect(editor.state.dirty).toBe(false);
    await editor.save();
    expect(posted).toEqual([]);
  });
});
