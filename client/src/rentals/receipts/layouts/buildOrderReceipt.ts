import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';
import { EscPosBuilder } from '../services/EscPosBuilder';
import type { ReceiptData } from '../types/ReceiptData';
import type { ReceiptPrinterSettings } from '../types/ReceiptPrinterSettings';
import { formatReceiptMoney } from '../utils/formatReceiptMoney';
import { htmlToPlainText } from '../utils/htmlToPlainText';

export type ReceiptTexts = {
  /** The translation of a key in the receipt's language. */
  t: (key: string) => string;
  currency: string;
  /** The product's web address printed at the foot. */
  webAddress: string;
};

const RECEIPT_DATE_FORMAT = 'DD-MM-YYYY, HH:mm';

function receiptDate(value: string | null | undefined): string {
  if (!value) return '';
  const moment = toLocalZone(value);
  return moment.isValid() ? moment.format(RECEIPT_DATE_FORMAT) : value;
}

/** The rental coupon of an order as ESC/POS bytes for the receipt printer. */
export function buildOrderReceipt(
  data: ReceiptData,
  settings: Pick<ReceiptPrinterSettings, 'width' | 'codePage' | 'escT' | 'qr'>,
  { t, currency, webAddress }: ReceiptTexts,
): Uint8Array {
  const money = (value: string | number | null) => formatReceiptMoney(value, currency);
  const receipt = new EscPosBuilder(settings)
    .text(`${t(KEYS.talon)} ${data.id}`, { align: 'center', bold: true, double: true });
  if (settings.qr) receipt.qr(`order:${data.id}`);
  receipt.text(`${t(KEYS.notLoseCheck)}!`, { align: 'center' }).rule();

  const details: Array<[string, string | null | undefined]> = [
    [KEYS.rentalPoint, data.rental_point_name],
    [KEYS.address, data.rental_point_address],
    [KEYS.date, receiptDate(data.rent_start)],
    [KEYS.cashier, data.manager],
    [KEYS.client, data.client_name],
    [KEYS.phone, data.client_phone],
    [KEYS.returnPeriod, receiptDate(data.rent_end)],
  ];
  for (const [label, value] of details) {
    if (value) receipt.text(`${t(label)}: ${value}`);
  }
  receipt.rule();

  let number = 0;
  const line = (item: { name: string; count: number | string; price_discount: string | number | null }) =>
    receipt.row(`${++number}) ${item.name} x ${item.count}`, money(item.price_discount));
  for (const set of data.sets) {
    line(set);
    for (const unit of data.inventories ?? []) {
      if (unit.set === set.object_id && unit.inventory != null && unit.inventory_name) receipt.text(`   - ${unit.inventory_name}`);
    }
  }
  data.groups.forEach(line);
  data.services.forEach(line);

  receipt.rule('=')
    .row(t(KEYS.total), money(data.price_discount), { bold: true })
    .row(t(KEYS.paid), money(data.paid_amount));

  const comments = (data.comment_list ?? []).map(htmlToPlainText).filter(Boolean);
  if (comments.length) {
    receipt.rule().text(t(KEYS.comments), { bold: true });
    comments.forEach((comment) => receipt.text(comment));
  }

  return receipt.rule()
    .text(`${t(KEYS.goodRelax)}!`, { align: 'center' })
    .text(webAddress, { align: 'center' })
    .feed(3)
    .cut()
    .bytes();
}
