import type { CodePageKey } from '../constants/codePages';

/** The receipt printer of this machine, as the printer settings keep it. */
export type ReceiptPrinterSettings = {
  /** System printer name; empty when none is chosen. */
  name: string;
  /** Characters per line: 32 (58 mm paper), 48 or 42 (80 mm paper). */
  width: number;
  codePage: CodePageKey;
  /** The number sent with ESC t. */
  escT: number;
  qr: boolean;
  /** Receipt language; empty for the interface language. */
  lang: string;
};

/** Direct ESC/POS printing ("receipt") or the browser's print ("printer"). */
export type ReceiptPrintMethod = 'receipt' | 'printer';
