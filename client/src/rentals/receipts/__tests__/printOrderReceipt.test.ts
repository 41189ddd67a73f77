import { beforeAll, describe, expect, it, vi } from 'vitest';
import { i18next, initI18n } from '../../../services/core/i18n/i18n';
import { ModalService } from '../../../shared/services/ModalService';
import { buildOrderReceipt } from '../layouts/buildOrderReceipt';
import { RECEIPT_PRINTER_DIALOG_ID } from '../services/openReceiptPrinterSettings';
import { printOrderReceipt } from '../services/printOrderReceipt';
import { order } from './fixtures/order';

beforeAll(() => initI18n());

function setUp(stored: object, print: (name: string, bytes: Uint8Array) => Promise<null>) {
  const storage = window.localStorage;
  storage.setItem('receipt-thermal', JSON.stringify(stored));
  const printer = { list: vi.fn(async () => []), print: vi.fn(print) };
  return { modals: new ModalService(), environment: { printer, storage }, printer };
}

const ids = (modals: ModalService) => modals.modals$.value.map((entry) => entry.descriptor.id);

describe('printing an order receipt', () => {
  it('opens the printer settings instead when no printer is chosen', async () => {
    const { modals, environment, printer } = setUp({}, async () => null);
    expect(await printOrderReceipt(order, { modals, environment })).toBe('settings_opened');
    expect(ids(modals)).toEqual([RECEIPT_PRINTER_DIALOG_ID]);
    expect(printer.print).not.toHaveBeenCalled();
  });

  it('prints the coupon in the receipt language with the stored settings', async () => {
    const { modals, environment, printer } = setUp({ name: 'Receipts', width: 32, codePage: 'kz1048', lang: 'ru' }, async () => null);
    expect(await printOrderReceipt(order, { modals, environment })).toBe('printed');
    const expected = buildOrderReceipt(order, { width: 32, codePage: 'kz1048', escT: 53, qr: true }, {
      t: i18next.getFixedT('ru'), currency: '₸', webAddress: 'https://tovu.cloud',
    });
    expect(printer.print).toHaveBeenCalledWith('Receipts', expected);
    expect(ids(modals)).toEqual([]);
  });

  it('prints to a USB receipt printer in a browser, where no printer name can be chosen', async () => {
    window.localStorage.setItem('receipt-thermal', JSON.stringify({ lang: 'ru' }));
    const transfers: Uint8Array[] = [];
    const device = {
      vendorId: 0x0483,
      configuration: { interfaces: [{ alternate: { endpoints: [{ endpointNumber: 2, direction: 'out' as const }] } }] },
      open: async () => undefined, selectConfiguration: async () => undefined, claimInterface: async () => undefined,
      transferOut: async (_endpoint: number, data: Uint8Array) => { transfers.push(data); }, close: async () => undefined,
    };
    const usb = { getDevices: async () => [device], requestDevice: vi.fn() };
    const modals = new ModalService();
    expect(await printOrderReceipt(order, { modals, environment: { usb, storage: window.localStorage } })).toBe('printed');
    expect(transfers.length).toBeGreaterThan(0);
    expect(ids(modals)).toEqual([]);
  });

  it('shows why the printer refused, with the way to its settings', async () => {
    const { modals, environment } = setUp({ name: 'Gone' }, async () => { throw new Error('Not found (os error 1030)'); });
    expect(await printOrderReceipt(order, { modals, environment })).toBe('failed');
    const [entry] = modals.modals$.value;
    expect(entry.descriptor.id).toBe('receipt-print-error');
    const props = (entry.descriptor.component as { props: { error: string; openSettings(): void } }).props;
    expect(props.error).toBe('Not found (os error 1030)');
    props.openSettings();
    expect(ids(modals)).toEqual(['receipt-print-error', RECEIPT_PRINTER_DIALOG_ID]);
  });
});
