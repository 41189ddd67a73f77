import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { OrderDiscountRowsResource, type DiscountRowRights, type DiscountRule, type OrderDiscountRow } from '../../discounts';
import { priceOrder } from '../../pricing';
import { DiscountRowsDialog } from '../components/discountRows/DiscountRowsDialog';
import { PaymentBreakdownLines } from '../components/discountRows/PaymentBreakdownLines';
import type { OrderEditorState } from '../services/OrderEditor';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../types/Order';
import { fieldsFromOrder } from '../utils/orderFields';
import { paymentBreakdown } from '../utils/paymentBreakdown';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const START = '2026-12-20T05:00:00.000Z';
const END = '2026-12-22T05:00:00.000Z';
const line = (id: number, price: string): OrderItem => ({
  id, inventory: { id, name: `Camera ${id}` }, inventory_group: 3, type: ItemKind.RENT, tarif: 1, tarif_price: price,
  tarif_duration: '1 00:00:00', start_at: START, end_at: END,
});
afterEach(cleanup);

const text = (testId: string) => screen.getByTestId(testId).textContent?.replace(/\s/g, ' ');

describe('payment panel lines', () => {
  const output = (tax_included: boolean) =>
    priceOrder({ rent_start: START, rent_end: END, inventories: [{ key: 'a', id: 1, tarif_price: 1000, tarif_duration: 86400, start_at: START, end_at: END }], tax_percent: 12, tax_included, price_delivery: 500 });

  it.each([
    ['added on top', false, 'orders.side_menu.taxes_amount', '2 740'],
    ['included in the prices', true, 'orders.side_menu.taxes_amount (orders.side_menu.add_rent_amount)', '2 500'],
  ])('shows a tax %s', (_name, included, taxLabel, total) => {
    const order = { tax_percent: '12', tax_included: included, penalty_amount: '0' };
    render(<PaymentBreakdownLines breakdown={paymentBreakdown(output(included), order)} />);
    expect(text('payment-line-inventory_price-amount')).toContain('2 000');
    expect(text('payment-line-delivery_price-amount')).toContain('500');
    expect(screen.getByTestId('payment-line-taxes_amount').textContent).toContain(taxLabel);
    expect(text('order-total')).toContain(total);
    expect(screen.queryByTestId('order-total-before-discount')).toBeNull();
    expect(screen.queryByTestId('payment-line-discount')).toBeNull();
  });
});

/** The rows resource over an in-memory service that records every call. */
function fakeRowsService(rows: OrderDiscountRow[] = []) {
  const calls: string[] = [];
  let nextId = 50;
  const reply = (data: unknown) => ({ data });
  const api = {
    get: async (url: string) => {
      calls.push(`get ${url}`);
      return reply({ count: rows.length, next: null, results: rows.map((row) => ({ ...row })) });
    },
    post: async (url: string, body: Record<string, unknown>) => {
      calls.push(`post ${url} ${JSON.stringify(body)}`);
      const row = { ...body, id: nextId++, destination: body.destination === 'inventory' ? 1 : 0, created_by: 2 } as OrderDiscountRow;
      rows.push(row);
      return reply(row);
    },
    patch: async (url: string, body: unknown) => {
      calls.push(`patch ${url} ${JSON.stringify(body)}`);
      return reply({});
    },
    delete: async (url: string) => {
      calls.push(`delete ${url}`);
      const id = Number(url.split('/').filter(Boolean).pop());
      rows.splice(rows.findIndex((row) => row.id === id), 1);
      return reply(null);
    },
  } as unknown as ApiClient;
  return { resource: new OrderDiscountRowsResource(api), calls, rows };
}

function editorState(discounts: OrderDiscountRow[]): OrderEditorState {
  const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: END, tax_percent: '0' };
  const lines = { 'saved-1': line(1, '1000'), 'saved-2': line(2, '2000') };
  return {
    loading: false, order, loaded: lines, lines, fields: fieldsFromOrder(order), discounts, loadedServices: {}, services: {}, newServices: {},
    clashes: new Map(), saving: false, failure: null, dirty: false, weekday: null, schedule: [],
  } as unknown as OrderEditorState;
}

const RULES = new Map<number, DiscountRule>([[4, { id: 4, name: 'Regular', discount: '10', discount_type: 0, type: 0, deleted: false }]]);

function openDialog(rows: OrderDiscountRow[], rights: DiscountRowRights) {
  const service = fakeRowsService(rows);
  const saveOrder = vi.fn(async () => ({ ok: true }));
  const setRows = vi.fn();
  const onClose = vi.fn();
  render(
    <DiscountRowsDialog
      open
      state={editorState(rows.map((row) => ({ ...row })))}
      rules={RULES}
      rights={rights}
      everyDayOffered={false}
      authorName={(id) => `User ${id}`}
      target={{ orderId: 7, resource: service.resource, saveOrder, setRows }}
      onClose={onClose}
    />,
  );
  return { ...service, saveOrder, setRows, onClose };
}

const save = () => act(async () => fireEvent.click(screen.getByTestId('discount-rows-save')));

describe('discount rows editor', () => {
  it('adds a rule row for the whole order: the totals drop as it is chosen, and saving posts it and saves the order', async () => {
    const run = openDialog([], { rules: true, manual: false });
    expect(text('preview-order-total')).toContain('6 000');
    fireEvent.click(screen.getByTestId('discount-row-add'));
    const row = screen.getByTestId(/^discount-row-row-/);
    // Only rules may be picked by this user: the type offers nothing else.
    fireEvent.mouseDown(within(within(row).getByTestId('discount-row-rule')).getByRole('combobox'));
    fireEvent.click(await screen.findByText('Regular (10%)'));
    expect(text('preview-order-total')).toContain('5 400');
    expect(text('preview-payment-line-discount-amount')).toContain('600');
    expect(within(row).getByTestId('discount-row-amount').textContent).toContain('600');
    await save();
    await waitFor(() => expect(run.onClose).toHaveBeenCalled());
    expect(run.calls.filter((call) => call.startsWith('post'))).toEqual([
      expect.stringContaining('"discount":4'),
    ]);
    expect(run.calls.find((call) => call.startsWith('post'))).toContain('"request":7');
    expect(run.calls.find((call) => call.startsWith('post'))).toContain('"destination":"request"');
    expect(run.saveOrder).toHaveBeenCalledOnce();
    expect(run.setRows).toHaveBeenCalledWith([expect.objectContaining({ id: 50, discount: 4 })]);
  });

  it('does not save an incomplete row, then saves a typed amount on one item', async () => {
    const run = openDialog([], { rules: false, manual: true });
    fireEvent.click(screen.getByTestId('discount-tab-inventory'));
    fireEvent.click(screen.getByTestId('discount-row-add'));
    await save();
    expect(run.calls.some((call) => call.startsWith('post'))).toBe(false);
    expect(run.onClose).not.toHaveBeenCalled();
    const row = screen.getByTestId(/^discount-row-row-/);
    fireEvent.change(within(row).getByTestId('discount-row-amount-input').querySelector('input') ?? within(row).getByRole('spinbutton'), { target: { value: '300' } });
    fireEvent.mouseDown(within(within(row).getByTestId('discount-row-item')).getByRole('combobox'));
    fireEvent.click(await screen.findByText(/Camera 2/));
    expect(text('preview-order-total')).toContain('5 700');
    expect(text('preview-payment-line-inventory_discount-amount')).toContain('300');
    await save();
    await waitFor(() => expect(run.onClose).toHaveBeenCalled());
    const post = run.calls.find((call) => call.startsWith('post'))!;
    expect(JSON.parse(post.slice(post.indexOf('{')))).toMatchObject({ request: 7, type: 1, discount: null, discount_amount: 300, request_inventory: 2, destination: 'inventory' });
  });

  it('removes a saved row: the totals come back and saving deletes it', async () => {
    const saved: OrderDiscountRow = {
      id: 9, request: 7, type: 0, discount: 4, discount_amount: '0.00', scheduled: false, scheduled_amount: '0.00',
      start_at: null, end_at: null, request_inventory: null, request_service: null, destination: 0, created_by: 2,
    };
    const run = openDialog([saved], { rules: true, manual: true });
    expect(text('preview-order-total')).toContain('5 400');
    expect(screen.getByTestId('discount-row-saved-9').textContent).toContain('orders.discount.author');
    fireEvent.click(within(screen.getByTestId('discount-row-saved-9')).getByTestId('discount-row-remove'));
    expect(text('preview-order-total')).toContain('6 000');
    await save();
    await waitFor(() => expect(run.onClose).toHaveBeenCalled());
    expect(run.calls.filter((call) => !call.startsWith('get'))).toEqual(['delete /v1/crm/requests/discounts/9/']);
    expect(run.setRows).toHaveBeenCalledWith([]);
  });
});
