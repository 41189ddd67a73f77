import { Table, Typography } from 'antd';
import { isAxiosError } from 'axios';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { OrderStatusBadge } from '../../rentals/orders/components/OrderStatusBadge';
import type { Order } from '../../rentals/orders/types/Order';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { EMPTY_PAGED_LIST, type PagedList } from '../../services/core/api/types/apiTypes';
import { formatDate, formatMoney } from '../../services/core/formats';
import { Pager } from '../../shared/layout/Pager';
import { useClientCard } from '../hooks/useClientCard';
import { clientServices } from '../services/clientServices';

/** The client's orders, newest first; a row opens the order. */
export default function ClientRentsTab() {
  const { t } = useTranslation();
  const navigate = useAppNavigate();
  const { client } = useClientCard();
  const [page, setPage] = useState(1);
  const [pageSize, setPageSize] = useState(10);
  const [list, setList] = useState<PagedList<Order> | null>(null);

  useEffect(() => {
    let current = true;
    clientServices()
      .clients.ordersOf(client.id, { page, pageSize })
      .then(
        (answer) => current && setList(answer),
        (error) => {
          if (!current) return;
          // The page vanished (orders removed meanwhile): start again from the first one.
          if (isAxiosError(error) && error.response?.status === 404 && page > 1) setPage(1);
          else setList(EMPTY_PAGED_LIST as PagedList<Order>);
        },
      );
    return () => {
      current = false;
    };
  }, [client.id, page, pageSize]);

  return (
    <>
      <Table<Order>
        rowKey="id"
        size="small"
        pagination={false}
        loading={!list}
        dataSource={list?.results ?? []}
        onRow={(order) => ({ onClick: () => navigate(`/orders/${order.id}`), style: { cursor: 'pointer' }, 'data-testid': `client-rent-${order.id}` } as object)}
        columns={[
          { key: 'number', title: t('clients.rents.number'), render: (_, order) => <Typography.Text strong>#{order.unique_id || order.id}</Typography.Text> },
          { key: 'status', title: t('clients.rents.status'), render: (_, order) => <OrderStatusBadge order={order} /> },
          { key: 'period', title: t('clients.rents.period'), render: (_, order) => [formatDate(order.rent_start), formatDate(order.rent_end)].filter(Boolean).join(' — ') },
          { key: 'total', title: t('clients.rents.total'), render: (_, order) => formatMoney(order.price_discount) },
          { key: 'paid', title: t('clients.rents.paid'), render: (_, order) => formatMoney(order.paid_amount) },
          { key: 'debt', title: t('clients.rents.debt'), render: (_, order) => formatMoney(order.debt) },
        ]}
      />
      <Pager
        page={page}
        pageSize={pageSize}
        count={list?.count ?? 0}
        onChange={(next, size) => {
          setPage(next);
          setPageSize(size);
        }}
      />
    </>
  );
}
