import { forwardRef } from 'react';
import { useTranslation } from 'react-i18next';
import { formatDate } from '../../../services/core/formats';
import { RECEIPT_TEXT_KEYS as KEYS, type ReceiptData } from '../../receipts';
import { parseAmount } from '../../receipts/utils/formatReceiptMoney';
import { htmlToPlainText } from '../../receipts/utils/htmlToPlainText';

/** The coupon in monospace, for viewing and for the browser's print. */
export const ReceiptView = forwardRef<HTMLDivElement, { data: ReceiptData; currency: string }>(function ReceiptView({ data, currency }, ref) {
  const { t } = useTranslation();
  const money = (value: unknown) => `${currency} ${parseAmount(value as string).toFixed(2)}`;
  const details: Array<[string, string | null | undefined]> = [
    [KEYS.rentalPoint, data.rental_point_name],
    [KEYS.address, data.rental_point_address],
    [KEYS.date, formatDate(data.rent_start)],
    [KEYS.cashier, data.manager],
    [KEYS.client, data.client_name],
    [KEYS.phone, data.client_phone],
    [KEYS.returnPeriod, formatDate(data.rent_end)],
  ];
  let number = 0;
  const line = (item: { name: string; count: number | string; price_discount: unknown }, key: string) => (
    <div key={key} className="receipt-line"><span>{++number}) {item.name} x {item.count}</span><span>{money(item.price_discount)}</span></div>
  );
  return (
    <div ref={ref} id="capture" className="receipt-mono" data-testid="order-receipt-view">
      <div className="receipt-title">{t(KEYS.talon)} {data.id}</div>
      <div className="receipt-center">{t(KEYS.notLoseCheck)}!</div>
      <hr />
      {details.map(([label, value]) => <div key={label}>{t(label)}: {value ?? ''}</div>)}
      <hr />
      {data.sets.map((set, i) => (
        <div key={`set-${i}`}>
          {line(set, `set-line-${i}`)}
          {(data.inventories ?? []).filter((unit) => unit.set === set.object_id && unit.inventory_name).map((unit, j) => (
            <div key={j} className="receipt-set-unit">- {unit.inventory_name}</div>
          ))}
        </div>
      ))}
      {data.groups.map((group, i) => line(group, `group-${i}`))}
      {data.services.map((service, i) => line(service, `service-${i}`))}
      <hr />
      <div className="receipt-total">{t(KEYS.total)}: {money(data.price_discount)}</div>
      <div className="receipt-total">{t(KEYS.paid)}: {money(data.paid_amount)}</div>
      {(data.comment_list ?? []).length ? (
        <>
          <div>{t(KEYS.comments)}</div>
          {(data.comment_list ?? []).map((comment, i) => <div key={i}>{htmlToPlainText(comment)}</div>)}
        </>
      ) : null}
      <div className="receipt-center">{t(KEYS.goodRelax)}!</div>
    </div>
  );
});
