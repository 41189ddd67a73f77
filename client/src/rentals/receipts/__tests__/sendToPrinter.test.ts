import { beforeEach, describe, expect, it, vi } from 'vitest';

import { saveReceiptPrinterSettings } from '../services/receiptPrinterSettings';
import { sendToPrinter } from '../services/sendToPrinter';
import type { UsbAccess, UsbPrinterDevice } from '../types/UsbPrinterDevice';

function fakeDevice(vendorId: number, endpoints = [{ endpointNumber: 1, direction: 'in' as const }, { endpointNumber: 3, direction: 'out' as const }]) {
  const transfers: Array<[number, number[]]> = [];
  const device: UsbPrinterDevice & { transfers: typeof transfers; steps: string[] } = {
    vendorId,
    transfers,
    steps: [],
    configuration: { interfaces: [{ alternate: { endpoints } }] },
    open: async () => { device.steps.push('open'); },
    selectConfiguration: async (n) => { device.steps.push(`configuration ${n}`); },
    claimInterface: async (n) => { device.steps.push(`interface ${n}`); },
    transferOut: async (endpoint, data) => { transfers.push([endpoint, Array.from(data)]); },
    close: async () => { device.steps.push('close'); },
  };
  return device;
}

function fakeUsb(permitted: UsbPrinterDevice[], chosen?: UsbPrinterDevice) {
  const usb: UsbAccess & { requestDevice: ReturnType<typeof vi.fn> } = {
    getDevices: async () => permitted,
    requestDevice: vi.fn(async () => {
      if (!chosen) throw Object.assign(new Error('No device selected.'), { name: 'NotFoundError' });
      return chosen;
    }),
  };
  return usb;
}

describe('sendToPrinter in the desktop program', () => {
  beforeEach(() => localStorage.clear());

  it('refuses with printer_not_selected until a printer is chosen', async () => {
    const print = vi.fn(async () => null);
    await expect(sendToPrinter(Uint8Array.of(1), { printer: { list: async () => [], print } }))
      .rejects.toThrow('printer_not_selected');
    expect(print).not.toHaveBeenCalled();
  });

  it('prints to the stored printer and passes its failure on', async () => {
    saveReceiptPrinterSettings({ name: 'Касса' });
    const print = vi.fn(async () => null);
    await sendToPrinter(Uint8Array.of(0x1b, 0x40), { printer: { list: async () => [], print } });
    expect(print).toHaveBeenCalledWith('Касса', Uint8Array.of(0x1b, 0x40));

    const failing = vi.fn(async () => { throw new Error('The printer or class does not exist. (os error 1030)'); });
    await expect(sendToPrinter(Uint8Array.of(1), { printer: { list: async () => [], print: failing } }))
      .rejects.toThrow('(os error 1030)');
  });
});

describe('sendToPrinter in a browser (USB)', () => {
  it('takes a permitted receipt printer and sends in transfers of at most 4096 bytes', async () => {
    const other = fakeDevice(0x1234);
    const printer = fakeDevice(0x0416);
    const usb = fakeUsb([other, printer]);
    const bytes = Uint8Array.from({ length: 9000 }, (_, i) => i % 251);
    await sendToPrinter(bytes, { usb });
    expect(usb.requestDevice).not.toHaveBeenCalled();
    expect(printer.steps).toEqual(['open', 'configuration 1', 'interface 0', 'close']);
    expect(printer.transfers.map(([endpoint, data]) => [endpoint, data.length])).toEqual([[3, 4096], [3, 4096], [3, 808]]);
    expect(printer.transfers.flatMap(([, data]) => data)).toEqual(Array.from(bytes));
  });

  it('asks the user for a device when none is permitted; a cancelled choice prints nothing and is no error', async () => {
    const chosen = fakeDevice(0x04b8);
    await sendToPrinter(Uint8Array.of(7), { usb: fakeUsb([], chosen) });
    expect(chosen.transfers).toEqual([[3, [7]]]);

    const usb = fakeUsb([]);
    await expect(sendToPrinter(Uint8Array.of(7), { usb })).resolves.toBeUndefined();
    expect(usb.requestDevice).toHaveBeenCalledWith({ filters: [] });
  });

  it('fails on a device without an out endpoint', async () => {
    const device = fakeDevice(0x0483, [{ endpointNumber: 1, direction: 'in' }]);
    await expect(sendToPrinter(Uint8Array.of(7), { usb: fakeUsb([device]) }))
      .rejects.toThrow('Endpoint out not found in device interface.');
    expect(device.steps).toContain('close');
  });
});
