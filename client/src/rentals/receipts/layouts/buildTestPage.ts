import { CODE_PAGES } from '../constants/codePages';
import { EscPosBuilder } from '../services/EscPosBuilder';
import type { ReceiptPrinterSettings } from '../types/ReceiptPrinterSettings';

export const PRODUCT_NAME = 'Tovu';
export const PRODUCT_WEB_ADDRESS = 'https://tovu.cloud';

/** A page that shows whether the printer's code page, width and QR codes are right. */
export function buildTestPage(settings: Pick<ReceiptPrinterSettings, 'width' | 'codePage' | 'escT'>): Uint8Array {
  return new EscPosBuilder(settings)
    .text(PRODUCT_NAME, { align: 'center', bold: true, double: true })
    .text(`${CODE_PAGES[settings.codePage].label} / ESC t ${settings.escT} / ${settings.width}`, { align: 'center' })
    .rule()
    .text('АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ')
    .text('абвгдеёжзийклмнопрстуфхцчшщъыьэюя')
    .text('ӘҒҚҢӨҰҮҺІ әғқңөұүһі')
    .text('ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789')
    .rule('=')
    .row('1) Велосипед x 2', '₸ 12 000.00', { bold: true })
    .rule()
    .qr(PRODUCT_WEB_ADDRESS)
    .feed(3)
    .cut()
    .bytes();
}
