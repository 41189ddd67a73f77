import { Tag } from 'antd';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { ARCHIVED_LABEL, ORDER_STATUS_META, statusColor } from '../constants/orderStatuses';
import type { Order } from '../types/Order';

/** The status in the tenant's colour, and the archived badge. */
export function OrderStatusBadge({ order }: { order: Pick<Order, 'status' | 'deleted'> }) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  return (
    <span data-testid="order-status">
      <Tag color={statusColor(settings, order.status)}>{t(ORDER_STATUS_META[order.status]?.label ?? 'common.order_status.request')}</Tag>
      {order.deleted ? <Tag color="warning">{t('common.archive.archived')}</Tag> : null}
    </span>
  );
}
