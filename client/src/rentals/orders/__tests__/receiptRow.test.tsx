import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { i18next, initI18n } from '../../../services/core/i18n/i18n';
import { buildOrderReceipt, PRODUCT_WEB_ADDRESS } from '../../receipts';
import { order } from '../../receipts/__tests__/fixtures/order';
import { ReceiptRow } from '../components/ReceiptRow';
import type { OrderItem } from '../types/Order';

const onReceipt = vi.fn(async () => ({ ...order }));
vi.mock('../services/orderServices', () => ({ orderServices: () => ({ orders: { onReceipt } }) }));

beforeAll(() => initI18n());
afterEach(() => {
  cleanup();
  delete (window as { desktopAPI?: unknown }).desktopAPI;
});
beforeEach(() => {
  onReceipt.mockClear();
  window.localStorage.clear();
});

const LINES = { 'key_a-1': { set: 7, inventory: { id: 1, name: 'Велосипед #1' } } } as unknown as Record<string, OrderItem>;

describe("the order screen's receipt row", () => {
  it('prints through the receipts module: the whole coupon with its QR code and web address, once for a double click', async () => {
    window.localStorage.setItem('receipt-thermal', JSON.stringify({ name: 'Receipts', width: 48, codePage: 'cp866', lang: 'ru' }));
    let release!: () => void;
    const print = vi.fn((_name: string, _bytes: Uint8Array) => new Promise<null>((resolve) => (release = () => resolve(null))));
    (window as { desktopAPI?: unknown }).desktopAPI = { printer: { list: async () => ['Receipts'], print } };
    const save = vi.fn(async () => true);
    render(<ReceiptRow orderId={order.id} lines={LINES} save={save} />);

    fireEvent.click(screen.getByTestId('receipt-print'));
    fireEvent.click(screen.getByTestId('receipt-print'));
    await waitFor(() => expect(print).toHaveBeenCalledTimes(1));
    await act(async () => release());
    expect(save).toHaveBeenCalledTimes(1);
    expect(onReceipt).toHaveBeenCalledWith(order.id);

    const data = { ...order, inventories: [{ set: 7, inventory: 1, inventory_name: 'Велосипед #1' }] };
    const expected = buildOrderReceipt(data, { width: 48, codePage: 'cp866', escT: 17, qr: true }, {
      t: i18next.getFixedT('ru'), currency: '₸', webAddress: PRODUCT_WEB_ADDRESS,
    });
    expect(print).toHaveBeenCalledWith('Receipts', expected);
    const text = new TextDecoder('latin1').decode(print.mock.calls[0][1]);
    expect(text).toContain(`order:${order.id}`);
    expect(text).toContain(PRODUCT_WEB_ADDRESS);
  });

  it('prints nothing when the order could not be saved', async () => {
    const print = vi.fn(async () => null);
    (window as { desktopAPI?: unknown }).desktopAPI = { printer: { list: async () => [], print } };
    window.localStorage.setItem('receipt-thermal', JSON.stringify({ name: 'Receipts' }));
    const save = vi.fn(async () => false);
    render(<ReceiptRow orderId={order.id} lines={{}} save={save} />);
    fireEvent.click(screen.getByTestId('receipt-print'));
    await waitFor(() => expect(save).toHaveBeenCalled());
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(onReceipt).not.toHaveBeenCalled();
    expect(print).not.toHaveBeenCalled();
  });
});
