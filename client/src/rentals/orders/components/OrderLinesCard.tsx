import { Button, Card, Popconfirm, Space, Table, Tag, Typography } from 'antd';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats';
import { ItemKind, type OrderItem, type OrderStatus, type Unavailability } from '../types/Order';
import { lineActionsEnabled } from '../utils/lineActions';
import { lineIssueMark } from '../utils/lineMarks';
import { replacementChains } from '../utils/replacementChains';
import { sameInstant } from '../utils/sameValue';
import { isSetMember } from '../../sets/utils/setInstances';
import { LineActionsMenu } from './LineActionsMenu';
import { LineTariffCell } from './LineTariffCell';
import { LinePeriodPicker } from './linePeriod/LinePeriodPicker';
import { ReplacementHistory } from './ReplacementHistory';
import { LinePrice } from './LinePrice';

type Row = { key: string; line: OrderItem };

/**
 * The order's lines: unit with its issue mark, tariff, own period (on a flexible order, or
 * when it differs from the order's), price and clash marks.
 */
export function OrderLinesCard({ lines, status, clashes, prices, orderStart, orderEnd, flexOrder, disabled, onAdd, onRemove, onLineChange, onLinePeriod, onReplaceUnit, onReplaceTariff }: {
  lines: Record<string, OrderItem>;
  status: OrderStatus;
  clashes: Map<number, Unavailability[]>;
  prices: Record<string, string>;
  orderStart: string | null;
  orderEnd: string | null;
  flexOrder: boolean;
  disabled: boolean;
  onAdd(): void;
  onRemove(key: string): Promise<void> | void;
  onLineChange(key: string, changes: Partial<OrderItem>): void;
  onLinePeriod(key: string, edge: 'start_at' | 'end_at', moment: string): void;
  onReplaceUnit(key: string): void;
  onReplaceTariff(key: string): void;
}) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const reservation = settings?.reservation !== false;
  const chains = useMemo(() => replacementChains(Object.values(lines)), [lines]);
  // Shop goods and set members have their own blocks.
  const rows: Row[] = Object.entries(lines).filter(([, line]) => !line.exchange && line.type !== ItemKind.SELL && !isSetMember(line)).map(([key, line]) => ({ key, line }));
  const clashOf = (line: OrderItem) => (line.inventory ? clashes.get(line.inventory.id) : undefined);
  return (
    <Card
      size="small"
      title={t('main.inventory.plural')}
      data-testid="order-lines"
      extra={<Button type="primary" size="small" data-testid="order-add-unit" disabled={disabled} onClick={onAdd}>{t('orders.inventories.add_unit')}</Button>}
    >
      <Table<Row>
        size="small"
        pagination={false}
        dataSource={rows}
        rowKey="key"
        rowClassName={(row) => (clashOf(row.line)?.length ? 'order-line-clash' : '')}
        locale={{ emptyText: t('orders.inventories.empty') }}
        columns={[
          {
            key: 'unit',
            title: t('orders.inventories.name'),
            render: (_, { key, line }) => (
              <Space direction="vertical" size={0} data-testid="order-line">
                <span>
                  {line.inventory?.name ?? `#${line.inventory_group}`}
                  {line.inventory?.unique_id ? <Typography.Text type="secondary"> # {line.inventory.unique_id}</Typography.Text> : null}
                  {line.type === ItemKind.SELL ? <Tag style={{ marginLeft: 8 }}>{t('common.sale.single')}</Tag> : null}
                  <IssueMark mark={lineIssueMark(line, status, reservation)} />
                </span>
                {line.type !== ItemKind.SELL && (flexOrder || !sameInstant(line.start_at, orderStart) || !sameInstant(line.end_at, orderEnd)) ? (
                  <LinePeriodPicker
                    start={line.start_at}
                    end={line.end_at}
                    startLocked={disabled || !!line.fact_start_at || !!line.fact_end_at}
                    endLocked={disabled || !!line.fact_end_at}
                    onChange={(edge, moment) => onLinePeriod(key, edge, moment)}
                  />
                ) : null}
                {line.id != null && chains.has(line.id) ? <ReplacementHistory chain={chains.get(line.id)!} /> : null}
                {(clashOf(line) ?? []).map((row) =>
                  row.request_id === null ? (
                    <Typography.Text key={`out-${row.start_at}`} type="danger" data-testid="order-line-clash">{t('orders.inventory.out_of_rental')}</Typography.Text>
                  ) : (
                    <Link key={`${row.request_id}-${row.start_at}`} data-testid="order-line-clash" to={`/orders/${row.request_id}`} target="_blank" rel="noreferrer">
                      {t('common.rent.time', { id: row.request_id, start: formatDate(row.start_at), end: formatDate(row.end_at) })}
                    </Link>
                  ),
                )}
              </Space>
            ),
          },
          {
            key: 'tariff',
            title: t('orders.tarif.title'),
            render: (_, { key, line }) => <LineTariffCell line={line} disabled={disabled || !!line.fact_end_at} onChange={(changes) => onLineChange(key, changes)} />,
          },
          {
            key: 'price',
            title: t('orders.inventories.price'),
            align: 'right',
            render: (_, row) => <LinePrice prices={prices} lineKey={row.key} />,
          },
          {
            key: 'remove',
            width: 80,
            render: (_, row) => (
              <Space size={0}>
                <LineActionsMenu
                  lineKey={row.key}
                  line={row.line}
                  enabled={lineActionsEnabled(row.line, status, disabled)}
                  onReplaceUnit={onReplaceUnit}
                  onReplaceTariff={onReplaceTariff}
                />
                <Popconfirm title={t('common.confirm.delete')} onConfirm={() => onRemove(row.key)} disabled={disabled || !!row.line.fact_start_at}>
                  <Button size="small" danger type="text" disabled={disabled || !!row.line.fact_start_at}>✕</Button>
                </Popconfirm>
              </Space>
            ),
          },
        ]}
      />
    </Card>
  );
}

function IssueMark({ mark }: { mark: ReturnType<typeof lineIssueMark> }) {
  const { t } = useTranslation();
  if (!mark) return null;
  return <Tag style={{ marginLeft: 8 }} color={mark === 'orders.action.in_rent' ? 'green' : 'orange'} data-testid="order-line-mark">{t(mark)}</Tag>;
}
