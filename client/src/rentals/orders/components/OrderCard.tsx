import { Button, Card, Tag, Typography } from 'antd';
import { useState, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate, formatMoney } from '../../../services/core/formats';
import { money, moneyText, ZERO } from '../../pricing';
import { toast } from '../../../shared/services/toast';
import { ACTION_LABELS, SUMMARY_ACTION_ORDER, statusColor } from '../constants/orderStatuses';
import { useUserNames } from '../hooks/useUserNames';
import { OrderStatus, PaymentStatus, type Order } from '../types/Order';
import { listClient, shownPhone } from '../utils/listClient';
import { customValueText } from '../utils/orderCustomFields';
import { shownDebt, shownPaymentStatus } from '../utils/orderListQuery';
import { FactMarker } from './FactMarker';
import { OrderServiceEntries } from './OrderServiceEntries';
import { OrderStatusBadge } from './OrderStatusBadge';

const NEW_FOR_MS = 3600 * 1000;
const SHOWN_ITEMS = 5;
const OUT_STATUSES = [OrderStatus.INRENT, OrderStatus.EXCEED, OrderStatus.DEBTOR];

/** A reserved order whose start has passed without an issue. */
export function startOverdue(order: Pick<Order, 'status' | 'rent_start'>, now = Date.now()): boolean {
  return order.status === OrderStatus.RESERVED && !!order.rent_start && Date.parse(order.rent_start) < now;
}

/** An order in the grid view, painted in its status colour. */
export function OrderCard({ order, onOpen }: { order: Order; onOpen(): void }) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const nameOf = useUserNames();
  const [allItems, setAllItems] = useState(false);
  const color = statusColor(settings, order.status);
  const client = listClient(order);
  const isNew = order.status === OrderStatus.REQUEST && !!order.created_at && Date.now() - Date.parse(order.created_at) < NEW_FOR_MS;
  const endHidden = order.autorenewal && !order.rent_fact_end;
  const discount = money(order.discount_amount);
  const items = order.inventories ?? [];
  const summary = SUMMARY_ACTION_ORDER.map((type) => ({
    type,
    users: [...new Set((order.actions ?? []).filter((action) => action.type === type).map((action) => nameOf(action.user)))],
  })).filter((entry) => entry.users.length);
  const late = startOverdue(order);
  const customFields = (settings?.custom_fields?.order ?? []).filter((field) => {
    const value = order.extra?.[field.name];
    return value !== undefined && value !== null && value !== '';
  });
  const copyNumber = (event: MouseEvent) => {
    event.stopPropagation();
    // Without clipboard access (an insecure page) there is nothing to report but the failure.
    navigator.clipboard?.writeText(String(order.id)).then(() => toast.success(t('common.toast.number_copied')), () => toast.error(t('common.error.generic')));
  };
  const toggleItems = (event: MouseEvent) => {
    event.stopPropagation();
    setAllItems((shown) => !shown);
  };

  return (
    <Card size="small" hoverable onClick={onOpen} style={{ borderTop: `4px solid ${color}` }} data-testid="order-card" className={order.deleted ? 'order-archived' : ''}>
      <div className="order-card-head">
        <Typography.Text strong className="order-card-number" onClick={copyNumber} data-testid="order-card-number">{t('common.rent.no', { id: order.id })}</Typography.Text>
        <OrderStatusBadge order={order} />
        {isNew ? <Tag color="red">{t('orders.card.new')}</Tag> : null}
        {Number.isInteger(order.plus_id) ? <Tag>{t('aside.menu.site_builder')}</Tag> : null}
      </div>
      <div data-testid="order-card-period">
        <span className={late ? 'order-card-start-late' : undefined} data-testid="order-card-start">
          {late ? <span className="order-late-dot" data-testid="order-card-late" /> : null}
          {formatDate(order.rent_start)}
          <FactMarker moment={order.rent_fact_start} label={t('orders.card.fact_start')} testId="order-card-fact-start" />
        </span>
        {endHidden ? null : (
          <span data-testid="order-card-end">
            {' – '}{formatDate(order.rent_end)}
            <FactMarker moment={order.rent_fact_end} label={t('orders.card.fact_end')} testId="order-card-fact-end" />
          </span>
        )}
      </div>
      {client && settings?.order_client !== false ? (
        <div data-testid="order-card-client">
          {client.name || `#${client.id}`}
          {client.phone ? <Typography.Text type="secondary"> · {shownPhone(client.phone)}</Typography.Text> : null}
        </div>
      ) : null}
      <div>{t('orders.card.overall_title')}: {formatMoney(order.price_discount)}</div>
      <div>{t('orders.card.sum_title')}: {formatMoney(order.price)}</div>
      {discount !== ZERO ? <div>{t('orders.card.discount_title')}: {formatMoney(moneyText(-discount))}</div> : null}
      {shownPaymentStatus(order) === null ? null : order.payment_status === PaymentStatus.PAID ? (
        <div className="order-paid-bar">{t('common.payment_status.paid')}</div>
      ) : (
        <div className="order-debt-bar">{t('common.payment_status.not_paid')} ({formatMoney(shownDebt(order))})</div>
      )}
      {items.length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.inventory_title')} ({formatMoney(order.price_inventory)})</Typography.Text>
          {(allItems ? items : items.slice(0, SHOWN_ITEMS)).map((item) => (
            <div key={item.id}>
              {OUT_STATUSES.includes(order.status) ? <span className={item.started && !item.returned ? 'order-item-out' : 'order-item-in'}>● </span> : null}
              {item.inventory_name} {item.inventory_unique_id ? `# ${item.inventory_unique_id}` : ''}
            </div>
          ))}
          {items.length > SHOWN_ITEMS ? (
            <Button type="link" size="small" style={{ padding: 0 }} onClick={toggleItems} data-testid="order-card-more">
              {allItems ? t('orders.list.collapse') : t('orders.list.show_more', { count: items.length - SHOWN_ITEMS })}
            </Button>
          ) : null}
        </div>
      ) : null}
      {(order.services ?? []).length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.service_title')} ({formatMoney(order.price_service)})</Typography.Text>
          <OrderServiceEntries services={order.services ?? []} />
        </div>
      ) : null}
      {customFields.map((field) => (
        <div key={field.name} data-testid={`order-card-extra-${field.name}`}>
          <Typography.Text type="secondary">{field.label || field.name}:</Typography.Text> {customValueText(field, order.extra?.[field.name], t)}
        </div>
      ))}
      {summary.map((entry) => (
        <div key={entry.type}><Typography.Text type="secondary">{t(ACTION_LABELS[entry.type])}:</Typography.Text> {entry.users.join(', ')}</div>
      ))}
    </Card>
  );
}
