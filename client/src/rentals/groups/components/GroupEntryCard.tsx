import { DeleteOutlined, MinusOutlined, PlusOutlined } from '@ant-design/icons';
import { Avatar, Button, Collapse, Popconfirm, Space, Tag, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import type { InventoryGroup } from '../../../catalog';
import { formatMoney } from '../../../services/core/formats';
import { moneyText, sumMoney } from '../../pricing';
import type { OrderItem } from '../../orders/types/Order';
import { savedIdOfKey } from '../../orders/utils/lineKeys';
import type { TariffValues } from '../services/OrderGroups';
import type { GroupEntry } from '../utils/groupEntries';
import type { LineEditorProps } from './GroupLineRow';
import { GroupLinesList } from './GroupLinesList';
import { GroupTariffMenu } from './GroupTariffMenu';

/** One product on the order: its tariff, how many, marks, filter values, and its lines on demand. */
export function GroupEntryCard({ entry, group, tariff, lines, detail, busy, onMinus, onPlus, onRemoveAll, onTariff, ...editor }: LineEditorProps & {
  entry: GroupEntry;
  group: InventoryGroup | undefined;
  tariff: number | null | undefined;
  lines: Record<string, OrderItem>;
  /** Whether the entry can be opened into its lines (`order_inventory_detail`). */
  detail: boolean;
  busy: boolean;
  onMinus(): void;
  onPlus(): void;
  onRemoveAll(): void;
  onTariff(values: TariffValues): void;
}) {
  const { t } = useTranslation();
  const own = entry.keys.map((key) => lines[key]).filter(Boolean);
  const last = lines[entry.keys[entry.keys.length - 1]];
  const total = moneyText(sumMoney(entry.keys.map((key) => editor.prices[key])));
  const anyIssued = own.some((line) => !!line.fact_start_at);
  const minusLocked = editor.disabled || busy || !last || !!last.fact_start_at;
  // A saved line goes from the service at once, so minus asks first, as deleting a line does.
  const lastSaved = savedIdOfKey(entry.keys[entry.keys.length - 1] ?? '') !== null;
  return (
    <div className={`order-group${entry.clash ? ' order-line-clash' : ''}`} data-testid="order-group" data-group={entry.groupId}>
      <div className="order-group-head">
        <Avatar shape="square" size={40} src={group?.image || undefined}>{group?.name?.slice(0, 1) ?? '#'}</Avatar>
        <Space direction="vertical" size={0} style={{ flex: 1, minWidth: 0 }}>
          <span>
            <span data-testid="order-group-name">{group?.name ?? `#${entry.groupId}`}</span>
            {group?.unique_id ? <Typography.Text type="secondary">{` # ${group.unique_id}`}</Typography.Text> : null}
          </span>
          <Space size={4} wrap>
            <Typography.Text strong data-testid="order-group-count">{entry.keys.length}</Typography.Text>
            <Typography.Text>{t('common.amount_suffix')}</Typography.Text>
            {entry.mark ? <Tag color={entry.mark === 'in_rent' ? 'blue' : 'orange'} data-testid="order-group-mark">{t(entry.mark === 'in_rent' ? 'orders.action.in_rent' : 'orders.action.not_issued')}</Tag> : null}
            {entry.filterValues.map((field) => (
              <Typography.Text key={field.name} type="secondary">{field.label}: {field.values}</Typography.Text>
            ))}
          </Space>
        </Space>
        <GroupTariffMenu groupId={entry.groupId} value={tariff} disabled={editor.disabled} onChange={onTariff} />
        <span className="order-group-line-price" data-testid="order-group-price">{formatMoney(total)}</span>
        <Space size={2}>
          <Popconfirm title={t('common.confirm.delete')} onConfirm={onMinus} disabled={minusLocked || !lastSaved}>
            <Button size="small" icon={<MinusOutlined />} disabled={minusLocked} onClick={lastSaved ? undefined : onMinus} data-testid="order-group-minus" />
          </Popconfirm>
          <Button size="small" icon={<PlusOutlined />} disabled={editor.disabled || busy} loading={busy} onClick={onPlus} data-testid="order-group-plus" />
          <Popconfirm title={t('common.confirm.delete')} onConfirm={onRemoveAll} disabled={editor.disabled || anyIssued}>
            <Button size="small" danger type="text" icon={<DeleteOutlined />} disabled={editor.disabled || anyIssued} data-testid="order-group-delete" />
          </Popconfirm>
        </Space>
      </div>
      {detail ? (
        <Collapse
          ghost
          size="small"
          destroyInactivePanel
          items={[{
            key: 'lines',
            label: t('orders.inventory.show.inventory'),
            children: <GroupLinesList keys={entry.keys} lines={lines} {...editor} />,
          }]}
          data-testid="order-group-expander"
        />
      ) : null}
    </div>
  );
}
