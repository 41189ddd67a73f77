import type { CSSProperties } from 'react';
import type { ReceiptContent } from '../layouts/receiptContent';

const spread: CSSProperties = { display: 'flex', justifyContent: 'space-between', gap: 8 };

type Props = {
  content: ReceiptContent;
  money: (value: string | number | null) => string;
  rule: CSSProperties;
  amountStyle?: CSSProperties;
};

/** The middle of an on-screen receipt: the details, a rule, then each line with its amount and units. */
export function ReceiptLines({ content, money, rule, amountStyle }: Props) {
  return (
    <>
      {content.details.map(({ label, value }) => (
        <div key={label} className="receipt-line">{`${label}: ${value}`}</div>
      ))}
      <div style={rule} />
      {content.items.map((item) => (
        <div key={item.text}>
          <div className="receipt-line" style={spread}>
            <span>{item.text}</span>
            <span style={{ whiteSpace: 'nowrap', ...amountStyle }}>{money(item.amount)}</span>
          </div>
          {item.units.map((unit, i) => (
            <div key={i} className="receipt-line" style={{ paddingLeft: 12 }}>{`- ${unit}`}</div>
          ))}
        </div>
      ))}
    </>
  );
}
