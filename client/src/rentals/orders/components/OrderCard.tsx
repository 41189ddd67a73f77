import { Card, Tag, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate, formatMoney } from '../../../services/core/formats';
import { toNumber } from '../../../services/core/formats/utils/toNumber';
import { ACTION_LABELS, SUMMARY_ACTION_ORDER, statusColor } from '../constants/orderStatuses';
import { useUserNames } from '../hooks/useUserNames';
import { OrderStatus, PaymentStatus, type Order } from '../types/Order';
import { listClient, shownPhone } from '../utils/listClient';
import { shownDebt } from '../utils/orderListQuery';
import { OrderStatusBadge } from './OrderStatusBadge';

const NEW_FOR_MS = 3600 * 1000;
const SHOWN_ITEMS = 5;
const OUT_STATUSES = [OrderStatus.INRENT, OrderStatus.EXCEED, OrderStatus.DEBTOR];

/** An order in the grid view, painted in its status colour. */
export function OrderCard({ order, onOpen }: { order: Order; onOpen(): void }) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const nameOf = useUserNames();
  const color = statusColor(settings, order.status);
  const client = listClient(order);
  const isNew = order.status === OrderStatus.REQUEST && !!order.created_at && Date.now() - Date.parse(order.created_at) < NEW_FOR_MS;
  const endHidden = order.autorenewal && !order.rent_fact_end;
  const discount = toNumber(order.discount_amount) ?? 0;
  const items = order.inventories ?? [];
  const summary = SUMMARY_ACTION_ORDER.map((type) => ({
    type,
    users: [...new Set((order.actions ?? []).filter((action) => action.type === type).map((action) => nameOf(action.user)))],
  })).filter((entry) => entry.users.length);

  return (
    <Card size="small" hoverable onClick={onOpen} style={{ borderTop: `4px solid ${color}` }} data-testid="order-card" className={order.deleted ? 'order-archived' : ''}>
      <div className="order-card-head">
        <Typography.Text strong>{t('common.rent.no', { id: order.id })}</Typography.Text>
        <OrderStatusBadge order={order} />
        {isNew ? <Tag color="red">NEW</Tag> : null}
        {Number.isInteger(order.plus_id) ? <Tag>{t('aside.menu.site_builder')}</Tag> : null}
      </div>
      <div>
        {formatDate(order.rent_start)}
        {endHidden ? null : <> – {formatDate(order.rent_end)}</>}
      </div>
      {client && settings?.order_client !== false ? (
        <div data-testid="order-card-client">
          {client.name || `#${client.id}`}
          {client.phone ? <Typography.Text type="secondary"> · {shownPhone(client.phone)}</Typography.Text> : null}
        </div>
      ) : null}
      <div>{t('orders.card.overall_title')}: {formatMoney(order.price_discount)}</div>
      <div>{t('orders.card.sum_title')}: {formatMoney(order.price)}</div>
      {discount ? <div>{t('orders.card.discount_title')}: {formatMoney(-discount)}</div> : null}
      {order.payment_status === PaymentStatus.PAID ? (
        <div className="order-paid-bar">{t('common.payment_status.paid')}</div>
      ) : (
        <div className="order-debt-bar">{t('common.payment_status.not_paid')} ({formatMoney(shownDebt(order))})</div>
      )}
      {items.length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.inventory_title')} ({formatMoney(order.price_inventory)})</Typography.Text>
          {items.slice(0, SHOWN_ITEMS).map((item) => (
            <div key={item.id}>
              {OUT_STATUSES.includes(order.status) ? <span className={item.started && !item.returned ? 'order-item-out' : 'order-item-in'}>● </span> : null}
              {item.inventory_name} {item.inventory_unique_id ? `# ${item.inventory_unique_id}` : ''}
            </div>
          ))}
          {items.length > SHOWN_ITEMS ? <div>{t('orders.list.show_more', { count: items.length - SHOWN_ITEMS })}</div> : null}
        </div>
      ) : null}
      {(order.services ?? []).length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.service_title')} ({formatMoney(order.price_service)})</Typography.Text>
          {(order.services ?? []).map((service) => (
            <div key={service.id}>
              {typeof service.service === 'number' ? t('orders.service.label', { id: service.service }) : service.service}
              {service.worker ? ` · ${service.worker}` : ''}
            </div>
          ))}
        </div>
      ) : null}
      {summary.map((entry) => (
        <div key={entry.type}><Typography.Text type="secondary">{t(ACTION_LABELS[entry.type])}:</Typography.Text> {entry.users.join(', ')}</div>
      ))}
    </Card>
  );
}
