import { Button, Card, Popconfirm, Table, Tag, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { catalog } from '../../../catalog';
import { AmountInput } from '../../orders/components/AmountInput';
import type { OrderItem } from '../../orders/types/Order';
import { goodsLines } from '../utils/saleLines';
import { LinePrice } from '../../orders/components/LinePrice';

type Row = { key: string; line: OrderItem };

const names = new Map<number, Promise<string>>();

/** A product's name, read once (a failed read is tried again next time). */
function productName(id: number): Promise<string> {
  let known = names.get(id);
  if (!known) {
    known = catalog().groups.get(id, { params: { skip_error_handling: true, skip_loader: true } }).then((group) => group.name, () => {
      names.delete(id);
      return `#${id}`;
    });
    names.set(id, known);
  }
  return known;
}

/** The order's shop goods: one row per piece with its price, marked as a sale; the add button opens the sales picker. */
export function GoodsCard({ lines, prices, disabled, canAdd, onAdd, onChange, onRemove }: {
  lines: Record<string, OrderItem>;
  prices: Record<string, string>;
  disabled: boolean;
  canAdd: boolean;
  onAdd(): void;
  onChange(key: string, changes: Partial<OrderItem>): void;
  onRemove(key: string): void;
}) {
  const { t } = useTranslation();
  const rows: Row[] = goodsLines(lines).map(([key, line]) => ({ key, line }));
  const [groupNames, setGroupNames] = useState<Record<number, string>>({});
  // Lines read from the service name only their product's id.
  const missing = [...new Set(rows.filter(({ line }) => typeof line.group_name !== 'string' && line.inventory_group != null).map(({ line }) => line.inventory_group!))];
  const missingKey = missing.join(',');
  useEffect(() => {
    let live = true;
    for (const id of missing) void productName(id).then((name) => live && setGroupNames((current) => ({ ...current, [id]: name })));
    return () => {
      live = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [missingKey]);
  const nameOf = (line: OrderItem) => (typeof line.group_name === 'string' ? line.group_name : groupNames[line.inventory_group ?? -1] ?? `#${line.inventory_group}`);
  return (
    <Card
      size="small"
      title={t('orders.goods.title')}
      data-testid="order-goods"
      extra={canAdd ? <Button type="primary" size="small" disabled={disabled} onClick={onAdd} data-testid="order-add-good">{t('orders.goods.add')}</Button> : null}
    >
      <Table<Row>
        size="small"
        pagination={false}
        rowKey="key"
        dataSource={rows}
        locale={{ emptyText: t('orders.goods.empty') }}
        columns={[
          {
            key: 'name',
            title: t('orders.inventories.name'),
            render: (_, { line }) => (
              <span data-testid="order-good">
                {nameOf(line)}
                <Tag style={{ marginLeft: 8 }}>{t('common.sale.single')}</Tag>
                {typeof line.available_amount === 'number' ? <Typography.Text type="secondary"> {t('orders.goods.in_stock', { count: line.available_amount })}</Typography.Text> : null}
              </span>
            ),
          },
          {
            key: 'price',
            title: t('orders.goods.piece_price'),
            render: (_, { key, line }) => (
              <AmountInput
                style={{ width: 120 }}
                disabled={disabled || !!line.fact_start_at}
                value={line.tarif_price}
                onChange={(text) => onChange(key, { tarif_price: text, tarif: null })}
              />
            ),
          },
          {
            key: 'amount',
            title: t('orders.inventories.price'),
            align: 'right',
            render: (_, { key }) => <LinePrice prices={prices} lineKey={key} />,
          },
          {
            key: 'remove',
            width: 48,
            render: (_, { key, line }) => (
              <Popconfirm title={t('common.confirm.delete')} onConfirm={() => onRemove(key)} disabled={disabled || !!line.fact_start_at}>
                <Button size="small" danger type="text" disabled={disabled || !!line.fact_start_at}>✕</Button>
              </Popconfirm>
            ),
          },
        ]}
      />
    </Card>
  );
}
