// Receipts and raw printing: the ESC/POS encoder, the receipt layouts, the
// printer settings of this machine and the ways bytes reach a printer.
export { CODE_PAGES, CODE_PAGE_KEYS, type CodePageKey } from './constants/codePages';
export { RECEIPT_TEXT_KEYS } from './constants/receiptTextKeys';
export { RECEIPT_PRINT_METHOD_KEY, RECEIPT_PRINTER_SETTINGS_KEY } from './constants/storageKeys';
export { EscPosBuilder } from './services/EscPosBuilder';
export {
  RECEIPT_WIDTHS, readReceiptPrintMethod, readReceiptPrinterSettings, saveReceiptPrintMethod, saveReceiptPrinterSettings,
} from './services/receiptPrinterSettings';
export { PRINTER_NOT_SELECTED, sendToPrinter } from './services/sendToPrinter';
export { openReceiptPrinterSettings, RECEIPT_PRINTER_DIALOG_ID } from './services/openReceiptPrinterSettings';
export { printOrderReceipt, type ReceiptPrintOutcome } from './services/printOrderReceipt';
export { receiptTexts } from './services/receiptTexts';
export { OrderReceiptRow } from './components/OrderReceiptRow';
export { ReceiptPrinterSettingsForm } from './components/ReceiptPrinterSettingsForm';
export { printRaster, printRaster as printShiftSummary, rasterBytes } from './services/printRaster';
export { buildOrderReceipt, type ReceiptTexts } from './layouts/buildOrderReceipt';
export { buildTestPage, PRODUCT_WEB_ADDRESS } from './layouts/buildTestPage';
export { receiptContent, type ReceiptContent, type ReceiptItem } from './layouts/receiptContent';
export { ReceiptMonospace } from './components/ReceiptMonospace';
export { ReceiptPaper } from './components/ReceiptPaper';
export { RECEIPT_PRINT_STYLES } from './constants/receiptPrintStyles';
export type { ReceiptData, ReceiptInventoryLine, ReceiptLine, ReceiptSetLine } from './types/ReceiptData';
export type { ReceiptPrintMethod, ReceiptPrinterSettings } from './types/ReceiptPrinterSettings';
