import { CODE_PAGES, type CodePageKey, isCodePageKey } from '../constants/codePages';
import { RECEIPT_PRINT_METHOD_KEY, RECEIPT_PRINTER_SETTINGS_KEY } from '../constants/storageKeys';
import type { ReceiptPrintMethod, ReceiptPrinterSettings } from '../types/ReceiptPrinterSettings';

export const RECEIPT_WIDTHS = [32, 48, 42] as const;
const DEFAULT_WIDTH = 48;
const DEFAULT_CODE_PAGE: CodePageKey = 'cp866';

function parseEscT(value: unknown): number | undefined {
  const text = typeof value === 'number' ? String(value) : typeof value === 'string' ? value.trim() : '';
  if (!/^\d+$/.test(text)) return undefined;
  const number = Number(text);
  return number <= 255 ? number : undefined;
}

function storedObject(storage: Storage): Record<string, unknown> {
  try {
    const value: unknown = JSON.parse(storage.getItem(RECEIPT_PRINTER_SETTINGS_KEY) ?? '{}');
    return value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** The stored printer settings, every missing or unusable value at its default. */
export function readReceiptPrinterSettings(storage: Storage = localStorage): ReceiptPrinterSettings {
  const stored = storedObject(storage);
  const codePage = isCodePageKey(stored.codePage) ? stored.codePage : DEFAULT_CODE_PAGE;
  const width = Number(stored.width);
  return {
    name: typeof stored.name === 'string' ? stored.name : '',
    width: (RECEIPT_WIDTHS as readonly number[]).includes(width) ? width : DEFAULT_WIDTH,
    codePage,
    escT: parseEscT(stored.escT) ?? CODE_PAGES[codePage].escT,
    qr: typeof stored.qr === 'boolean' ? stored.qr : true,
    lang: typeof stored.lang === 'string' ? stored.lang : '',
  };
}

/** Stores a change at once; choosing a code page also sets its ESC t number. */
export function saveReceiptPrinterSettings(
  change: Partial<ReceiptPrinterSettings>,
  storage: Storage = localStorage,
): ReceiptPrinterSettings {
  const next = { ...readReceiptPrinterSettings(storage), ...change };
  if (change.codePage && change.escT === undefined) next.escT = CODE_PAGES[change.codePage].escT;
  storage.setItem(RECEIPT_PRINTER_SETTINGS_KEY, JSON.stringify(next));
  return next;
}

export function readReceiptPrintMethod(storage: Storage = localStorage): ReceiptPrintMethod {
  return storage.getItem(RECEIPT_PRINT_METHOD_KEY) === 'printer' ? 'printer' : 'receipt';
}

export function saveReceiptPrintMethod(method: ReceiptPrintMethod, storage: Storage = localStorage): void {
  storage.setItem(RECEIPT_PRINT_METHOD_KEY, method);
}
