import { describe, expect, it } from 'vitest';
import { OrderEditor } from '../../orders/services/OrderEditor';
import { OrderFilterStore } from '../../orders/services/OrderFilterStore';
import type { OrderServices } from '../../orders/services/orderServices';
import { OrderStatus, RentType, type Order } from '../../orders/types/Order';
import type { PaymentScheduleDay } from '../../schedule/types/Schedule';

describe('reading the order again after a penalty or deposit change', () => {
  it('takes the new totals and schedule rows and keeps what is being edited', async () => {
    let order: Order = { id: 7, type: RentType.DAY, status: OrderStatus.INRENT, client: null, rent_start: '2026-12-01T05:00:00Z', rent_end: '2026-12-03T05:00:00Z', rental_point: 1, penalty_amount: '0' };
    let rows: PaymentScheduleDay[] = [];
    const services = {
      orders: { get: async () => ({ ...order }), listDiscounts: async () => [], listInventories: async () => [] },
      serviceLines: { ofOrder: async () => [] },
      filters: new OrderFilterStore(async () => undefined),
      catalog: { units: async () => [] },
      schedules: { getWeekday: async () => null, listRows: async () => rows.map((row) => ({ ...row })) },
    } as unknown as OrderServices;
    const editor = new OrderEditor(7, services);
    await editor.load();
    editor.setFields({ rental_point: 2 });

    order = { ...order, penalty_amount: '1000.00' };
    rows = [{ id: 1, date: '2026-12-02', amount: '1000.00', amount_transaction: '0', weekend: false, request_penalty: 5 }];
    await editor.refreshOrder();

    expect(editor.state.order?.penalty_amount).toBe('1000.00');
    expect(editor.state.schedule.map((row) => row.request_penalty)).toEqual([5]);
    expect(editor.state.fields?.rental_point).toBe(2);
    expect(editor.state.dirty).toBe(true);
    editor.close();
  });
});
