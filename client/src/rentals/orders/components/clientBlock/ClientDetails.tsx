import { Descriptions, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { RatingBadge } from '../../../../clients/components/RatingBadges';
import { LEGAL, type Client, type Rating } from '../../../../clients/types/Client';
import { formatMoney } from '../../../../services/core/formats';
import { money, ZERO } from '../../../pricing';
import type { ClientStanding } from '../../utils/clientStanding';

export interface ClientDetailsProps {
  client: Partial<Client>;
  standing: ClientStanding<Rating>;
  /** Transport tenants count rental time instead of rentals. */
  taxi: boolean;
  bonuses: boolean;
}

/** The client's lines on the order: document number, rentals, debt, bonuses and ratings. */
export function ClientDetails({ client, standing, taxi, bonuses }: ClientDetailsProps) {
  const { t } = useTranslation();
  const legal = client.type === LEGAL;
  const documentNumber = legal ? client.bin : client.iin;
  const debt = money(client.orders_debt_amount) !== ZERO;

  const items = [
    {
      key: 'document',
      label: t(legal ? 'clients.fields.bin' : 'clients.fields.iin'),
      children: documentNumber ? (
        <span data-testid="order-client-document">{documentNumber}</span>
      ) : (
        <Typography.Text type="warning" data-testid="order-client-document-missing">{t('common.label.not_filled')}</Typography.Text>
      ),
    },
    taxi
      ? { key: 'rentals', label: t('clients.fields.total_time'), children: <span data-testid="order-client-rentals">{String(client.total_time ?? '')}</span> }
      : { key: 'rentals', label: t('clients.page.rentals'), children: <span data-testid="order-client-rentals">{client.orders_count ?? 0}</span> },
    { key: 'amount', label: t('clients.fields.orders_amount'), children: <span data-testid="order-client-amount">{formatMoney(client.orders_amount)}</span> },
    ...(debt
      ? [{
          key: 'debt',
          label: t('orders.client.debt'),
          children: (
            <Typography.Text type={standing.overLimit ? 'danger' : undefined} strong={standing.overLimit} data-testid="order-client-debt" data-over-limit={standing.overLimit}>
              {formatMoney(client.orders_debt_amount)}
            </Typography.Text>
          ),
        }]
      : []),
    ...(bonuses
      ? [{
          key: 'bonus',
          label: t('clients.bonuses.balance'),
          children: <span data-testid="order-client-bonus">{client.bonus ? formatMoney(client.bonus.amount) : t('clients.detail.bonus.no_bonuses')}</span>,
        }]
      : []),
    ...(standing.ratings.length
      ? [{
          key: 'ratings',
          label: t('clients.fields.ticks'),
          children: (
            <Space size={4} wrap data-testid="order-client-ratings">
              {standing.ratings.map((rating) => <RatingBadge key={rating.id} rating={rating} />)}
            </Space>
          ),
        }]
      : []),
  ];
  return <Descriptions size="small" column={1} items={items} />;
}
