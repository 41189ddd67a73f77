import type { CSSProperties } from 'react';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';
import { receiptContent } from '../layouts/receiptContent';
import type { ReceiptTexts } from '../layouts/buildOrderReceipt';
import type { ReceiptData } from '../types/ReceiptData';
import { ReceiptLines } from './ReceiptLines';

const solid: CSSProperties = { borderTop: '1px solid #000', margin: '6px 0' };

/**
 * The receipt as a picture to download: a narrow column in a proportional font, amounts in the
 * tenant's money format, no QR code. Printing leaves room at the foot for tearing off.
 */
export function ReceiptPaper({ data, texts, printing = false }: { data: ReceiptData; texts: Pick<ReceiptTexts, 't' | 'webAddress'>; printing?: boolean }) {
  const { t, webAddress } = texts;
  const content = receiptContent(data, t);
  const frame: CSSProperties = {
    width: 288, fontFamily: 'sans-serif', fontSize: 12, color: '#000', background: '#fff', boxSizing: 'border-box',
    padding: printing ? '0 0 64px' : 4,
  };
  return (
    <div id="capture" data-variant="paper" style={frame}>
      <div className="receipt-line" style={{ fontSize: 16, fontWeight: 700, textAlign: 'center' }}>{content.title}</div>
      <div className="receipt-line" style={{ textAlign: 'center' }}>{content.notLoseCheck}</div>
      <div style={solid} />
      <ReceiptLines content={content} money={formatMoney} rule={solid} />
      <div style={solid} />
      <div className="receipt-line" style={{ fontSize: 16, fontWeight: 700 }}>{`${t(KEYS.paperTotal)}: ${formatMoney(content.total)}`}</div>
      <div className="receipt-line">{`${t(KEYS.paperPaid)}: ${formatMoney(content.paid)}`}</div>
      {content.comments.length > 0 && (
        <>
          <div style={solid} />
          <div className="receipt-line" style={{ fontWeight: 700 }}>{t(KEYS.comments)}</div>
          {content.comments.map((comment, i) => (
            <div key={i} className="receipt-line" style={{ whiteSpace: 'pre-line' }}>{comment}</div>
          ))}
        </>
      )}
      <div style={solid} />
      <div className="receipt-line" style={{ textAlign: 'center' }}>{content.goodRelax}</div>
      <div className="receipt-line" style={{ textAlign: 'center' }}>{webAddress}</div>
    </div>
  );
}
