import type { CSSProperties } from 'react';
import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';
import { receiptContent } from '../layouts/receiptContent';
import type { ReceiptTexts } from '../layouts/buildOrderReceipt';
import type { ReceiptData } from '../types/ReceiptData';
import { formatReceiptMoney } from '../utils/formatReceiptMoney';
import { ReceiptLines } from './ReceiptLines';
import { ReceiptQrCode } from './ReceiptQrCode';

const frame: CSSProperties = { fontFamily: 'monospace', fontWeight: 500, letterSpacing: '-0.5px', fontSize: 10, color: '#000', background: '#fff' };
const dashed: CSSProperties = { borderTop: '1px dashed #000', margin: '4px 0' };

/** The receipt as the thermal printer shows it: for viewing and for printing through the browser. */
export function ReceiptMonospace({ data, texts }: { data: ReceiptData; texts: ReceiptTexts }) {
  const { t, currency, webAddress } = texts;
  const content = receiptContent(data, t);
  const money = (value: string | number | null) => formatReceiptMoney(value, currency);
  return (
    <div id="capture" data-variant="monospace" style={frame}>
      <div className="receipt-line" style={{ fontSize: 12, textAlign: 'center' }}>{content.title}</div>
      <ReceiptQrCode data={content.qrData} size={96} />
      <div className="receipt-line" style={{ textAlign: 'center' }}>{content.notLoseCheck}</div>
      <div style={dashed} />
      <ReceiptLines content={content} money={money} rule={dashed} amountStyle={{ fontSize: 12 }} />
      <div style={dashed} />
      <div className="receipt-line" style={{ textAlign: 'right', fontSize: 13 }}>{`${t(KEYS.total)} ${money(content.total)}`}</div>
      <div className="receipt-line" style={{ textAlign: 'right', fontSize: 13 }}>{`${t(KEYS.paid)} ${money(content.paid)}`}</div>
      {content.comments.length > 0 && (
        <>
          <div className="receipt-line" style={{ fontWeight: 700 }}>{t(KEYS.comments)}</div>
          {content.comments.map((comment, i) => (
            <div key={i} className="receipt-line" style={{ whiteSpace: 'pre-line' }}>{comment}</div>
          ))}
        </>
      )}
      <div className="receipt-line" style={{ fontSize: 11, textAlign: 'center' }}>{content.goodRelax}</div>
      <div className="receipt-line" style={{ textAlign: 'center' }}>{webAddress}</div>
    </div>
  );
}
