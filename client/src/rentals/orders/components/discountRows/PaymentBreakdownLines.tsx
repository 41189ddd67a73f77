import { Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../../services/core/formats';
import type { PaymentBreakdown } from '../../utils/paymentBreakdown';

/** The payment panel's lines and total (also the rows editor's live preview, under its own test ids). */
export function PaymentBreakdownLines({ breakdown, idPrefix = '' }: { breakdown: PaymentBreakdown; idPrefix?: string }) {
  const { t } = useTranslation();
  const testId = (label: string) => `${idPrefix}payment-line-${label.split('.').pop()}`;
  return (
    <div className="payment-breakdown">
      {breakdown.lines.map((line) => (
        <div key={line.label} className={line.nested ? 'payment-line payment-line-nested' : 'payment-line'} data-testid={testId(line.label)}>
          <span>
            {line.tax ? t(line.label, { percent: line.tax.percent }) : t(line.label)}
            {line.tax?.included ? <Typography.Text type="secondary"> ({t('orders.side_menu.add_rent_amount')})</Typography.Text> : null}
          </span>
          <span data-testid={`${testId(line.label)}-amount`}>{formatMoney(line.amount)}</span>
        </div>
      ))}
      <div className="payment-line payment-total">
        <Typography.Text strong>{t('common.label.total')}</Typography.Text>
        <span>
          {breakdown.beforeDiscount !== null ? (
            <Typography.Text delete type="secondary" data-testid={`${idPrefix}order-total-before-discount`}>{formatMoney(breakdown.beforeDiscount)}</Typography.Text>
          ) : null}{' '}
          <Typography.Text strong data-testid={`${idPrefix}order-total`}>{formatMoney(breakdown.total)}</Typography.Text>
        </span>
      </div>
    </div>
  );
}
