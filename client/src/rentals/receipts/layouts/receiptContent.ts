import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';
import type { ReceiptData, ReceiptLine } from '../types/ReceiptData';
import { htmlToPlainText } from '../utils/htmlToPlainText';

export type ReceiptItem = {
  /** "1) Велосипед x 2": number, name and count. */
  text: string;
  amount: string | number | null;
  /** Units of a set, as they were lent. */
  units: string[];
};

/** What every variant of a receipt shows, in the receipt's language, before layout. */
export type ReceiptContent = {
  title: string;
  qrData: string;
  notLoseCheck: string;
  /** All seven label and value pairs, empty values included. */
  details: Array<{ label: string; value: string }>;
  items: ReceiptItem[];
  total: string | number | null;
  paid: string | number | null;
  comments: string[];
  goodRelax: string;
};

const RECEIPT_DATE_FORMAT = 'DD-MM-YYYY, HH:mm';

function receiptDate(value: string | null | undefined): string {
  if (!value) return '';
  const moment = toLocalZone(value);
  return moment.isValid() ? moment.format(RECEIPT_DATE_FORMAT) : value;
}

/** The receipt of an order as texts: sets (with their units) first, then groups and services, numbered on. */
export function receiptContent(data: ReceiptData, t: (key: string) => string): ReceiptContent {
  let number = 0;
  const item = (line: ReceiptLine, units: string[] = []): ReceiptItem => ({
    text: `${++number}) ${line.name} x ${line.count}`,
    amount: line.price_discount,
    units,
  });
  const unitsOf = (setId: number) =>
    (data.inventories ?? [])
      .filter((unit) => unit.set === setId && unit.inventory != null && unit.inventory_name)
      .map((unit) => unit.inventory_name as string);
  const details: Array<[string, string | null | undefined]> = [
    [KEYS.rentalPoint, data.rental_point_name],
    [KEYS.address, data.rental_point_address],
    [KEYS.date, receiptDate(data.rent_start)],
    [KEYS.cashier, data.manager],
    [KEYS.client, data.client_name],
    [KEYS.phone, data.client_phone],
    [KEYS.returnPeriod, receiptDate(data.rent_end)],
  ];
  return {
    title: `${t(KEYS.talon)} ${data.id}`,
    qrData: `order:${data.id}`,
    notLoseCheck: `${t(KEYS.notLoseCheck)}!`,
    details: details.map(([label, value]) => ({ label: t(label), value: value ?? '' })),
    items: [...data.sets.map((set) => item(set, unitsOf(set.object_id))), ...data.groups.map((line) => item(line)), ...data.services.map((line) => item(line))],
    total: data.price_discount,
    paid: data.paid_amount,
    comments: (data.comment_list ?? []).map(htmlToPlainText).filter(Boolean),
    goodRelax: `${t(KEYS.goodRelax)}!`,
  };
}
