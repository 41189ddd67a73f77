import type { UsbAccess, UsbPrinterDevice } from '../types/UsbPrinterDevice';

/** Vendors of the common USB receipt printers, taken without asking when already permitted. */
const RECEIPT_PRINTER_VENDORS = [0x0483, 0x0416];
const TRANSFER_SIZE = 4096;

function isCancelledChoice(error: unknown): boolean {
  return error instanceof Error && error.name === 'NotFoundError';
}

/**
 * Sends bytes straight to a USB receipt printer from a browser. Returns false
 * when the user closed the device choice: nothing printed, and no error.
 */
export async function sendToUsbPrinter(bytes: Uint8Array, usb: UsbAccess): Promise<boolean> {
  let device: UsbPrinterDevice | undefined = (await usb.getDevices())
    .find((candidate) => RECEIPT_PRINTER_VENDORS.includes(candidate.vendorId));
  if (!device) {
    try {
      device = await usb.requestDevice({ filters: [] });
    } catch (error) {
      if (isCancelledChoice(error)) return false;
      throw error;
    }
  }
  await device.open();
  try {
    await device.selectConfiguration(1);
    await device.claimInterface(0);
    const endpoint = device.configuration?.interfaces[0]?.alternate.endpoints.find((e) => e.direction === 'out');
    if (!endpoint) throw new Error('Endpoint out not found in device interface.');
    for (let offset = 0; offset < bytes.length; offset += TRANSFER_SIZE) {
      await device.transferOut(endpoint.endpointNumber, bytes.subarray(offset, offset + TRANSFER_SIZE));
    }
  } finally {
    await device.close().catch(() => undefined);
  }
  return true;
}
