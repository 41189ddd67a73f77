import { createElement } from 'react';
import { core } from '../../../services/core';
import { moneySettings } from '../../../services/core/formats/moneySettings';
import { currentLanguage, i18next } from '../../../services/core/i18n/i18n';
import type { ModalService } from '../../../shared/services/ModalService';
import { ReceiptPrintErrorDialog } from '../components/ReceiptPrintErrorDialog';
import { buildOrderReceipt } from '../layouts/buildOrderReceipt';
import { PRODUCT_WEB_ADDRESS } from '../layouts/buildTestPage';
import type { ReceiptData } from '../types/ReceiptData';
import { openReceiptPrinterSettings } from './openReceiptPrinterSettings';
import { readReceiptPrinterSettings } from './receiptPrinterSettings';
import { sendToPrinter, type PrinterEnvironment } from './sendToPrinter';

export type ReceiptPrintOutcome = 'printed' | 'settings_opened' | 'failed';

type Dependencies = { modals?: ModalService; environment?: PrinterEnvironment };

/**
 * Prints an order's coupon on the chosen receipt printer, in the receipt's language (loaded
 * first when needed). Without a chosen printer the settings open instead; a failure is shown
 * with its reason and the way to the settings.
 */
export async function printOrderReceipt(data: ReceiptData, { modals = core().modalService, environment }: Dependencies = {}): Promise<ReceiptPrintOutcome> {
  const settings = readReceiptPrinterSettings(environment?.storage);
  if (!settings.name) {
    openReceiptPrinterSettings(modals);
    return 'settings_opened';
  }
  const language = settings.lang || currentLanguage();
  try {
    await i18next.loadLanguages(language);
    const texts = { t: i18next.getFixedT(language), currency: moneySettings.get().symbol, webAddress: PRODUCT_WEB_ADDRESS };
    await sendToPrinter(buildOrderReceipt(data, settings, texts), environment);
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
