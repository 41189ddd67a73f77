import { describe, expect, it } from 'vitest';
import { OrderEditor } from '../../orders/services/OrderEditor';
import { OrderFilterStore } from '../../orders/services/OrderFilterStore';
import type { OrderServices } from '../../orders/services/orderServices';
import { OrderStatus, RentType, type Order } from '../../orders/types/Order';
import { editorPriceInput } from '../../orders/utils/editorPriceInput';
import type { OrderWeekday, PaymentScheduleDay } from '../types/Schedule';

const row = (id: number, date: string, weekend: boolean): PaymentScheduleDay => ({ id, date, amount: '1000', amount_transaction: '0', weekend, request_penalty: null });

/** A daily order whose schedule answers can be held back to arrive late. */
function fakeService(type: RentType) {
  const order: Order = { id: 7, type, status: OrderStatus.REQUEST, client: null, rent_start: '2026-12-01T05:00:00Z', rent_end: '2026-12-03T05:00:00Z', rental_point: 1 };
  let schedule = [row(1, '2026-12-01', false), row(2, '2026-12-02', false), row(3, '2026-12-03', false)];
  const held: (() => void)[] = [];
  const control = { hold: false, reads: 0 };
  const weekday: OrderWeekday = { id: 4, work_days: 5, rest_days: 2, rest_weekdays: [5, 6] };
  const services = {
    orders: { get: async () => ({ ...order }), listDiscounts: async () => [], listInventories: async () => [] },
    serviceLines: { ofOrder: async () => [] },
    filters: new OrderFilterStore(async () => undefined),
    catalog: { units: async () => [] },
    schedules: {
      getWeekday: async () => weekday,
      listRows: async () => {
        control.reads++;
        const answer = schedule.map((entry) => ({ ...entry }));
        if (control.hold) await new Promise<void>((resolve) => held.push(resolve));
        return answer;
      },
      patchRow: async (id: number, weekend: boolean) => {
        schedule = schedule.map((entry) => (entry.id === id ? { ...entry, weekend } : entry));
      },
    },
  } as unknown as OrderServices;
  return { services, control, held };
}

describe('the editor of a daily order', () => {
  it('reads the pattern and the schedule with the order; a day made off leaves the price input', async () => {
    const { services } = fakeService(RentType.DAY);
    const editor = new OrderEditor(7, services);
    await editor.load();
    expect(editor.state.weekday?.work_days).toBe(5);
    expect(editor.state.schedule).toHaveLength(3);
    await editor.setDayOff(2, true);
    const { order, fields, lines, weekday, schedule } = editor.state;
    expect(editorPriceInput(order!, fields!, lines, [], new Map(), {}, { weekday, schedule })).toMatchObject({ rest_dates: ['2026-12-02'], rest_duration: 86400 });
    editor.close();
  });

  it('drops a schedule read that an older request answers late', async () => {
    const { services, control, held } = fakeService(RentType.DAY);
    const editor = new OrderEditor(7, services);
    await editor.load();
    control.hold = true;
    const stale = editor.refreshSchedule();
    control.hold = false;
    await services.schedules.patchRow(3, true);
    await editor.refreshSchedule();
    held.forEach((release) => release());
    await stale;
    expect(editor.state.schedule.find((entry) => entry.id === 3)?.weekend).toBe(true);
    editor.close();
  });

  it('an order that is not daily reads no schedule', async () => {
    const { services, control } = fakeService(RentType.DURATION);
    const editor = new OrderEditor(7, services);
    await editor.load();
    expect(control.reads).toBe(0);
    expect(editor.state).toMatchObject({ weekday: null, schedule: [] });
    editor.close();
  });
});
