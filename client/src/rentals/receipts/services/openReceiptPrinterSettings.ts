import { core } from '../../../services/core';
import type { ModalService } from '../../../shared/services/ModalService';
import { ReceiptPrinterSettingsDialog } from '../components/ReceiptPrinterSettingsDialog';
import { SETTINGS_TEXT_KEYS as KEYS } from '../constants/settingsTextKeys';

export const RECEIPT_PRINTER_DIALOG_ID = 'receipt-printer-settings';

/**
 * Opens the receipt printer settings (from the order's receipt row, or instead of printing when
 * no printer is chosen yet). A second call while it is open does nothing.
 */
export function openReceiptPrinterSettings(modals: ModalService = core().modalService): void {
  if (modals.isOpen(RECEIPT_PRINTER_DIALOG_ID)) return;
  modals.open({ id: RECEIPT_PRINTER_DIALOG_ID, size: 'sm', text: KEYS.title, component: ReceiptPrinterSettingsDialog });
}
