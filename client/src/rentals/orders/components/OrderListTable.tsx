import { Space, Table } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useMemo, useState, type Key } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate, formatMoney } from '../../../services/core/formats';
import { useObservable } from '../../../shared/hooks/useObservable';
import { core } from '../../../services/core';
import type { CustomFieldDefinition, TableField } from '../../../services/core/settings/types/settingsTypes';
import { PAYMENT_STATUS_LABELS } from '../constants/orderStatuses';
import type { Order } from '../types/Order';
import { customValueText } from '../utils/orderCustomFields';
import { overpayment, shownDebt, shownPaymentStatus } from '../utils/orderListQuery';
import { shownColumnKeys } from '../utils/tableColumns';
import { hasExpandedContent, OrderExpandedRow } from './OrderExpandedRow';
import { OrderClientCell } from './OrderClientCell';
import { OrderStatusBadge } from './OrderStatusBadge';
import { TableColumnSettings } from './TableColumnSettings';

export const ORDER_TABLE = 'orders.list';
const OPTIONAL_COLUMNS = ['overpayment'];
const NO_TABLES: Record<string, TableField[]> = {};

export interface OrderListTableProps {
  orders: Order[];
  loading: boolean;
  customFields: CustomFieldDefinition[];
  agentName(id: number): string;
  onOpen(order: Order): void;
}

/** The table view of the order list, with the tenant's column choice and expandable rows. */
export function OrderListTable({ orders, loading, customFields, agentName, onOpen }: OrderListTableProps) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const tables = useObservable(core().settings.tableConfig$, NO_TABLES);
  const [expanded, setExpanded] = useState<Key[]>([]);
  const alwaysExpanded = !!settings?.order_table_expanded;

  const all = useMemo<ColumnsType<Order>>(() => [
    { key: 'id', title: '№', render: (_, order) => order.id },
    { key: 'status', title: t('orders.table.status'), render: (_, order) => <OrderStatusBadge order={order} /> },
    ...(settings?.order_client !== false ? [{ key: 'client', title: t('common.table.headers.client'), render: (_: unknown, order: Order) => <OrderClientCell order={order} /> }] : []),
    {
      key: 'period',
      title: t('orders.table.period'),
      render: (_, order) => `${formatDate(order.rent_start)}${order.autorenewal && !order.rent_fact_end ? '' : ` – ${formatDate(order.rent_end)}`}`,
    },
    ...(settings?.order_agent
      ? [{
          key: 'agent',
          title: t('orders.table.agent'),
          render: (_: unknown, order: Order) => {
            const agent = order.referrals?.[0]?.agent;
            return agent == null ? '' : agentName(agent);
          },
        }]
      : []),
    { key: 'price', title: t('orders.table.rent_price'), align: 'right', render: (_, order) => formatMoney(order.price_discount) },
    { key: 'payment', title: t('orders.table.payment_status'), render: (_, order) => {
      const state = shownPaymentStatus(order);
      return state === null ? '' : t(PAYMENT_STATUS_LABELS[state]);
    } },
    { key: 'debt', title: t('orders.table.debt'), align: 'right', render: (_, order) => formatMoney(shownDebt(order)) },
    { key: 'overpayment', title: t('orders.table.overpayment'), align: 'right', render: (_, order) => formatMoney(overpayment(order)) },
    { key: 'penalty', title: t('orders.table.penalty'), align: 'right', render: (_, order) => formatMoney(order.penalty_amount) },
    ...customFields.map((field) => ({
      key: `extra_${field.name}`,
      title: field.label || field.name,
      render: (_: unknown, order: Order) => customValueText(field, order.extra?.[field.name], t),
    })),
  ], [t, settings?.order_client, settings?.order_agent, customFields, agentName]);

  const keys = all.map((column) => String(column.key));
  const saved = tables[ORDER_TABLE];
  const shown = shownColumnKeys(keys, saved, OPTIONAL_COLUMNS);
  const columns = shown.map((key) => all.find((column) => column.key === key)!);
  const choices = all.map((column) => ({ key: String(column.key), title: typeof column.title === 'string' ? column.title : String(column.key) }));

  return (
    <>
      <Space style={{ width: '100%', justifyContent: 'flex-end', marginBottom: 8 }}>
        <TableColumnSettings name={ORDER_TABLE} columns={choices} shown={shown} saved={saved} />
      </Space>
      <Table<Order>
        data-testid="order-table"
        rowKey="id"
        size="small"
        loading={loading}
        dataSource={orders}
        pagination={false}
        rowClassName={(order) => (order.deleted ? 'order-archived' : '')}
        onRow={(order) => ({ onClick: () => onOpen(order), 'data-testid': `order-row-${order.id}` } as never)}
        expandable={{
          expandedRowRender: (order) => <OrderExpandedRow order={order} />,
          rowExpandable: hasExpandedContent,
          expandedRowKeys: alwaysExpanded ? orders.filter(hasExpandedContent).map((order) => order.id) : expanded,
          onExpandedRowsChange: (keys) => setExpanded([...keys]),
          showExpandColumn: !alwaysExpanded,
        }}
        columns={columns}
      />
    </>
  );
}
