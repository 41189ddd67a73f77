import { Card, Statistic } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { toNumber } from '../../../services/core/formats/utils/toNumber';
import type { EditorTotals } from '../hooks/useEditorTotals';
import type { Order } from '../types/Order';

/** The amount due as the editor computes it, and what has been paid. */
export function OrderTotalsPanel({ totals, order }: { totals: EditorTotals; order: Order }) {
  const { t } = useTranslation();
  return (
    <Card size="small" data-testid="order-totals">
      <Statistic
        title={t('common.label.total')}
        valueRender={() => <span data-testid="order-total">{totals.total === null ? '—' : formatMoney(totals.total)}</span>}
      />
      <div>{t('orders.printer.paid')}: {formatMoney(toNumber(order.paid_amount) ?? 0)}</div>
    </Card>
  );
}
