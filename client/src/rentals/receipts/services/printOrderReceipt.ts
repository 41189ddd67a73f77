import { createElement } from 'react';
import { core } from '../../../services/core';
import type { ModalService } from '../../../shared/services/ModalService';
import { ReceiptPrintErrorDialog } from '../components/ReceiptPrintErrorDialog';
import { buildOrderReceipt } from '../layouts/buildOrderReceipt';
import type { ReceiptData } from '../types/ReceiptData';
import { openReceiptPrinterSettings } from './openReceiptPrinterSettings';
import { readReceiptPrinterSettings } from './receiptPrinterSettings';
import { receiptTexts } from './receiptTexts';
import { currentEnvironment, sendToPrinter, type PrinterEnvironment } from './sendToPrinter';

export type ReceiptPrintOutcome = 'printed' | 'settings_opened' | 'failed';

type Dependencies = { modals?: ModalService; environment?: PrinterEnvironment };

/**
 * Prints an order's coupon on the receipt printer, in the receipt's language (loaded first when
 * needed): the chosen printer of the desktop program, or a USB receipt printer in a browser. In
 * the program without a chosen printer the settings open instead; a failure is shown with its
 * reason and the way to the settings.
 */
export async function printOrderReceipt(data: ReceiptData, { modals = core().modalService, environment = currentEnvironment() }: Dependencies = {}): Promise<ReceiptPrintOutcome> {
  const settings = readReceiptPrinterSettings(environment.storage);
  if (environment.printer && !settings.name) {
    openReceiptPrinterSettings(modals);
    return 'settings_opened';
  }
  try {
    await sendToPrinter(buildOrderReceipt(data, settings, await receiptTexts(settings.lang)), environment);
    return 'printed';
  } catch (error) {
    const reason = error instanceof Error ? error.message : String(error);
    const key = modals.open({
      id: 'receipt-print-error',
      size: 'sm',
      text: 'orders.printer.error_title',
      component: createElement(ReceiptPrintErrorDialog, {
        error: reason,
        close: () => modals.closeModal(key),
        openSettings: () => openReceiptPrinterSettings(modals),
      }),
    });
    return 'failed';
  }
}
