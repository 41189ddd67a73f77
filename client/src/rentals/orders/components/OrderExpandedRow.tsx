import { Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import type { Order } from '../types/Order';
import { OrderServiceEntries } from './OrderServiceEntries';

/** The items and services of an order under its table row. */
export function OrderExpandedRow({ order }: { order: Order }) {
  const { t } = useTranslation();
  const items = order.inventories ?? [];
  const services = order.services ?? [];
  return (
    <div className="order-expanded" data-testid={`order-expanded-${order.id}`}>
      {items.length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.inventory_title')}</Typography.Text>
          {items.map((item) => (
            <div key={item.id}>
              {item.inventory_name}
              {item.inventory_unique_id ? ` # ${item.inventory_unique_id}` : ''}
              {item.inventory_car_number ? ` · ${item.inventory_car_number}` : ''}
            </div>
          ))}
        </div>
      ) : null}
      {services.length ? (
        <div>
          <Typography.Text type="secondary">{t('orders.card.service_title')}</Typography.Text>
          <OrderServiceEntries services={services} />
        </div>
      ) : null}
    </div>
  );
}

export const hasExpandedContent = (order: Order) => !!(order.inventories?.length || order.services?.length);
