import { RECEIPT_PRINT_STYLES } from '../constants/receiptPrintStyles';

const FRAME_LIFETIME_MS = 1000;

/** The browser's print of a drawn receipt, from a frame of its own with the receipt style sheet. */
export function printReceiptHtml(element: HTMLElement): void {
  const frame = document.createElement('iframe');
  frame.style.cssText = 'position:fixed;left:-10000px;top:0;width:400px;height:600px;border:0';
  document.body.appendChild(frame);
  const doc = frame.contentDocument;
  const view = frame.contentWindow;
  if (!doc || !view) {
    frame.remove();
    return;
  }
  doc.open();
  doc.write(`<!doctype html><html><head><style>${RECEIPT_PRINT_STYLES}</style></head><body>${element.outerHTML}</body></html>`);
  doc.close();
  view.focus();
  view.print();
  setTimeout(() => frame.remove(), FRAME_LIFETIME_MS);
}
