import { Tag, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatDate, formatMoney } from '../../../services/core/formats';
import type { OrderItem } from '../types/Order';

/** The lines a live line replaced, oldest first, the newest marked. */
export function ReplacementHistory({ chain }: { chain: OrderItem[] }) {
  const { t } = useTranslation();
  return (
    <>
      {chain.map((entry, index) => (
        <Typography.Text key={entry.id} type="secondary" data-testid="order-line-was">
          {t('common.label.was_colon')} {entry.inventory?.name ?? ''}
          {entry.inventory?.unique_id ? ` # ${entry.inventory.unique_id}` : ''} · {formatDate(entry.start_at)} – {formatDate(entry.end_at)} · {formatMoney(entry.tarif_price)}
          {index === chain.length - 1 ? <Tag color="blue" style={{ marginLeft: 6 }} data-testid="order-line-was-latest">{t('orders.inventory.exchange_latest')}</Tag> : null}
        </Typography.Text>
      ))}
    </>
  );
}
