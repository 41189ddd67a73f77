import { DeleteOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Card, Empty, Popconfirm, Select, Space, Tag, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { formatDate, formatMoney } from '../../../services/core/formats';
import type { InventorySet, SetPrice } from '../../../catalog/sets';
import { OrderStatus, type OrderItem, type Unavailability } from '../../orders/types/Order';
import { moneyText, sumMoney } from '../../pricing';
import { chosenSetPrice } from '../utils/setPricing';
import { instanceMark, setInstances, type SetInstance } from '../utils/setInstances';
import { LinePrice } from '../../orders/components/LinePrice';

export interface SetsBlockProps {
  lines: Record<string, OrderItem>;
  sets: Record<number, InventorySet>;
  status: OrderStatus;
  clashes: Map<number, Unavailability[]>;
  prices: Record<string, string>;
  defaultPeriod: number | null;
  disabled: boolean;
  /** With set alternatives an added set can be filled again in the set-choice dialog. */
  editable: boolean;
  onAdd(): void;
  onEdit(instance: SetInstance): void;
  onRemove(instance: SetInstance): void;
  onPrice(instance: SetInstance, price: SetPrice): void;
}

const MARKS = { not_issued: 'orders.action.not_issued', in_rent: 'common.inventory_status.2' } as const;

/** The order's sets: one entry per added set with its price, its member lines and their units. */
export function SetsBlock({ lines, sets, status, clashes, prices, defaultPeriod, disabled, editable, onAdd, onEdit, onRemove, onPrice }: SetsBlockProps) {
  const { t } = useTranslation();
  const instances = setInstances(lines);
  return (
    <Card
      size="small"
      title={t('orders.sections.set')}
      data-testid="order-sets"
      extra={<Button type="primary" size="small" disabled={disabled} onClick={onAdd} data-testid="order-add-set">{t('orders.inventories.add_set')}</Button>}
    >
      {instances.length === 0 ? <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description={t('orders.inventories.sets_empty')} /> : null}
      {instances.map((instance) => {
        const set = sets[instance.setId];
        const members = instance.lineKeys.map((key) => ({ key, line: lines[key] }));
        const clash = members.some(({ line }) => line.inventory && clashes.get(line.inventory.id)?.length);
        const mark = instanceMark(members.map(({ line }) => line), status === OrderStatus.REQUEST);
        const price = set ? chosenSetPrice(set, members.map(({ line }) => line), defaultPeriod) : null;
        const total = moneyText(sumMoney(members.map(({ key }) => prices[key])));
        return (
          <div key={instance.key} className={`order-set${clash ? ' order-set-clash' : ''}`} data-testid="order-set" style={{ padding: 8, marginBottom: 8, borderRadius: 6, background: clash ? '#fff1f0' : undefined, border: '1px solid #f0f0f0' }}>
            <Space style={{ width: '100%', justifyContent: 'space-between' }} wrap>
              <Space>
                {set?.image ? <img className="catalog-thumb" src={set.image} alt="" /> : null}
                <span data-testid="order-set-name">{set?.name ?? `#${instance.setId}`}</span>
                {set?.unique_id ? <Typography.Text type="secondary"># {set.unique_id}</Typography.Text> : null}
                {mark ? <Tag>{t(MARKS[mark])}</Tag> : null}
              </Space>
              <Space>
                <Select
                  size="small"
                  style={{ minWidth: 180 }}
                  placeholder={t('common.select.tarif')}
                  disabled={disabled || !set}
                  value={price?.id}
                  onChange={(id) => {
                    const chosen = set?.prices?.find((candidate) => candidate.id === id);
                    if (chosen) onPrice(instance, chosen);
                  }}
                  options={(set?.prices ?? []).map((candidate) => ({ value: candidate.id, label: `${candidate.name} — ${formatMoney(candidate.price ?? 0)}` }))}
                  data-testid="order-set-price"
                />
                <Typography.Text strong data-testid="order-set-total">{formatMoney(total)}</Typography.Text>
                {editable ? <Button size="small" icon={<EditOutlined />} disabled={disabled || !set} onClick={() => onEdit(instance)} aria-label={t('common.edit')} /> : null}
                <Popconfirm title={t('common.confirm.delete')} onConfirm={() => onRemove(instance)} disabled={disabled || members.some(({ line }) => line.fact_start_at)}>
                  <Button size="small" danger icon={<DeleteOutlined />} disabled={disabled || members.some(({ line }) => line.fact_start_at)} aria-label={t('common.delete')} data-testid="order-set-remove" />
                </Popconfirm>
              </Space>
            </Space>
            <div style={{ marginTop: 6 }}>
              {members.map(({ key, line }) => (
                <div key={key} data-testid="order-set-line" style={{ display: 'flex', justifyContent: 'space-between', padding: '2px 0' }}>
                  <span>
                    {line.inventory ? line.inventory.name ?? `#${line.inventory.id}` : <Typography.Text type="warning">{t('orders.inventories.set_no_unit')}</Typography.Text>}
                    {line.inventory?.unique_id ? <Typography.Text type="secondary"> # {line.inventory.unique_id}</Typography.Text> : null}
                    {(line.inventory ? clashes.get(line.inventory.id) ?? [] : []).map((row) =>
                      row.request_id === null ? (
                        <Typography.Text key={`out-${row.start_at}`} type="danger" style={{ marginLeft: 8 }}>{t('orders.inventory.out_of_rental')}</Typography.Text>
                      ) : (
                        <Link key={`${row.request_id}-${row.start_at}`} style={{ marginLeft: 8 }} to={`/orders/${row.request_id}`} target="_blank" rel="noreferrer">
                          {t('common.rent.time', { id: row.request_id, start: formatDate(row.start_at), end: formatDate(row.end_at) })}
                        </Link>
                      ),
                    )}
                  </span>
                  <span data-testid="order-set-line-price"><LinePrice prices={prices} lineKey={key} /></span>
                </div>
              ))}
            </div>
          </div>
        );
      })}
    </Card>
  );
}
