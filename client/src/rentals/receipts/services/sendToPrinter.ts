import type { DesktopAPI } from '../../../desktop';
import type { UsbAccess } from '../types/UsbPrinterDevice';
import { readReceiptPrinterSettings } from './receiptPrinterSettings';
import { sendToUsbPrinter } from './sendToUsbPrinter';

export const PRINTER_NOT_SELECTED = 'printer_not_selected';
export const USB_NOT_AVAILABLE = 'usb_not_available';

export type PrinterEnvironment = {
  printer?: DesktopAPI['printer'];
  usb?: UsbAccess;
  storage?: Storage;
};

/** The printers this page can reach: the desktop program's, or a USB printer in a browser. */
export function currentEnvironment(): PrinterEnvironment {
  const page = window as unknown as { desktopAPI?: DesktopAPI };
  const browser = navigator as unknown as { usb?: UsbAccess };
  return { printer: page.desktopAPI?.printer, usb: browser.usb, storage: localStorage };
}

/**
 * The one way raw printer bytes leave the page: to the chosen printer of the
 * PC inside the desktop program, to a USB receipt printer in a browser.
 * Rejects with "printer_not_selected" when no printer is chosen in the program.
 */
export async function sendToPrinter(bytes: Uint8Array, environment: PrinterEnvironment = currentEnvironment()): Promise<void> {
  const { printer, usb, storage = localStorage } = environment;
  if (printer) {
    const { name } = readReceiptPrinterSettings(storage);
    if (!name) throw new Error(PRINTER_NOT_SELECTED);
    await printer.print(name, bytes);
    return;
  }
  if (!usb) throw new Error(USB_NOT_AVAILABLE);
  await sendToUsbPrinter(bytes, usb);
}
