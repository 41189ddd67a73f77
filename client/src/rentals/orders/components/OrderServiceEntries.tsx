import { useTranslation } from 'react-i18next';
import type { Order } from '../types/Order';

/** The service lines an order list entry carries, each with its worker. */
export function OrderServiceEntries({ services }: { services: NonNullable<Order['services']> }) {
  const { t } = useTranslation();
  return (
    <>
      {services.map((service) => (
        <div key={service.id}>
          {typeof service.service === 'number' ? t('orders.service.label', { id: service.service }) : service.service}
          {service.worker ? ` · ${service.worker}` : ''}
        </div>
      ))}
    </>
  );
}
