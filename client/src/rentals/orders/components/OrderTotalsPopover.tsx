import { Button, Popover } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { type Decimal, money, moneyText, ZERO } from '../../pricing';
import type { OrderAmounts } from '../types/Order';

const n = money;

/** Sums of the filtered list: rent, taxes, paid, deposits and what is owed. */
export function OrderTotalsPopover({ amounts, showTax }: { amounts: OrderAmounts | null; showTax: boolean }) {
  const { t } = useTranslation();
  const rows: Array<[string, Decimal]> = amounts
    ? [
        ['orders.list.rent_sum', n(amounts.price_discount_sum)],
        ...(showTax ? [['orders.list.taxes', n(amounts.tax_amount_sum)] as [string, Decimal]] : []),
        ['orders.list.pay_amount', n(amounts.paid_amount_sum)],
        ...(n(amounts.deposit_total_sum) > ZERO
          ? ([['payment.deposit_price', n(amounts.deposit_total_sum)], ['payment.total_with_deposit', n(amounts.price_discount_sum) + n(amounts.deposit_total_sum)]] as [string, Decimal][])
          : []),
        ['orders.list.debts_amount', n(amounts.debt_amount_sum) + n(amounts.deposit_due_sum)],
      ]
    : [];
  const content = (
    <table data-testid="order-list-totals">
      <tbody>
        {rows.map(([label, value]) => (
          <tr key={label}>
            <td>{t(label)}</td>
            <td style={{ textAlign: 'right', paddingLeft: 16 }} data-testid={`order-list-total-${label.split('.').pop()}`}>{formatMoney(moneyText(value))}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
  return (
    <Popover content={content} trigger="click" title={t('orders.list.totals')}>
      <Button data-testid="order-list-totals-button" disabled={!amounts}>{t('orders.list.totals')}</Button>
    </Popover>
  );
}
