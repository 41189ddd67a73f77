import { currencySymbol } from '../../../services/core/formats';
import { currentLanguage, i18next } from '../../../services/core/i18n/i18n';
import type { DesktopAPI } from '../../../desktop';
import {
  PRODUCT_WEB_ADDRESS, PRINTER_NOT_SELECTED, buildOrderReceipt, readReceiptPrintMethod, readReceiptPrinterSettings, sendToPrinter,
  type ReceiptData, type ReceiptTexts,
} from '../../receipts';
import type { OrderItem } from '../types/Order';

/** The texts of a receipt in the printer's language (the interface language when none is set). */
export async function receiptTexts(language: string, currency: string | undefined): Promise<ReceiptTexts> {
  const lng = language || currentLanguage();
  await i18next.loadLanguages(lng).catch(() => undefined);
  const t = i18next.getFixedT(lng);
  return { t: (key) => t(key) as string, currency: currencySymbol(currency), webAddress: PRODUCT_WEB_ADDRESS };
}

/** The receipt data with the editor's lines, so a set lists its units. */
export function withEditorLines(data: ReceiptData, lines: Record<string, OrderItem>): ReceiptData {
  return {
    ...data,
    inventories: Object.values(lines).map((line) => ({ set: line.set ?? null, inventory: line.inventory?.id ?? null, inventory_name: line.inventory?.name ?? null })),
  };
}

export type PrintRoute = 'direct' | 'browser';

/** Direct ESC/POS printing when the desktop program has printers and the method says so. */
export function printRoute(): PrintRoute {
  const printer = (window as { desktopAPI?: DesktopAPI }).desktopAPI?.printer;
  return printer && readReceiptPrintMethod() === 'receipt' ? 'direct' : 'browser';
}

/** Sends the coupon to the chosen printer; rejects with "printer_not_selected" when none is set. */
export async function printReceiptDirect(data: ReceiptData, currency: string | undefined): Promise<void> {
  const settings = readReceiptPrinterSettings();
  if (!settings.name) throw new Error(PRINTER_NOT_SELECTED);
  const bytes = buildOrderReceipt(data, settings, await receiptTexts(settings.lang, currency));
  await sendToPrinter(bytes);
}
