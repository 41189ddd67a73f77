import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';
import { EscPosBuilder } from '../services/EscPosBuilder';
import type { ReceiptData } from '../types/ReceiptData';
import type { ReceiptPrinterSettings } from '../types/ReceiptPrinterSettings';
import { formatReceiptMoney } from '../utils/formatReceiptMoney';
import { receiptContent } from './receiptContent';

export type ReceiptTexts = {
  /** The translation of a key in the receipt's language. */
  t: (key: string) => string;
  currency: string;
  /** The product's web address printed at the foot. */
  webAddress: string;
};

/** The rental coupon of an order as ESC/POS bytes for the receipt printer. */
export function buildOrderReceipt(
  data: ReceiptData,
  settings: Pick<ReceiptPrinterSettings, 'width' | 'codePage' | 'escT' | 'qr'>,
  { t, currency, webAddress }: ReceiptTexts,
): Uint8Array {
  const content = receiptContent(data, t);
  const money = (value: string | number | null) => formatReceiptMoney(value, currency);
  const receipt = new EscPosBuilder(settings).text(content.title, { align: 'center', bold: true, double: true });
  if (settings.qr) receipt.qr(content.qrData);
  receipt.text(content.notLoseCheck, { align: 'center' }).rule();
  // Empty details are left out on paper this narrow.
  for (const { label, value } of content.details) if (value) receipt.text(`${label}: ${value}`);
  receipt.rule();

  for (const item of content.items) {
    receipt.row(item.text, money(item.amount));
    for (const unit of item.units) receipt.text(`   - ${unit}`);
  }

  receipt.rule('=')
    .row(t(KEYS.total), money(content.total), { bold: true })
    .row(t(KEYS.paid), money(content.paid));

  if (content.comments.length) {
    receipt.rule().text(t(KEYS.comments), { bold: true });
    content.comments.forEach((comment) => receipt.text(comment));
  }

  return receipt.rule()
    .text(content.goodRelax, { align: 'center' })
    .text(webAddress, { align: 'center' })
    .feed(3)
    .cut()
    .bytes();
}
