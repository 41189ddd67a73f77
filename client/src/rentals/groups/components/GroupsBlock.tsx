import { Button, Card, Empty, Space } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { InventoryGroup } from '../../../catalog';
import type { OrderItem } from '../../orders/types/Order';
import type { TariffValues } from '../services/OrderGroups';
import type { GroupEntry } from '../utils/groupEntries';
import { GroupEntryCard } from './GroupEntryCard';
import { GroupLineRow, type LineEditorProps } from './GroupLineRow';

/** The order's products with their quantities, then the lines whose unit has no product. */
export function GroupsBlock({ entries, looseKeys, lines, groups, tariffs, detail, adding, scanner, onAdd, onMinus, onPlus, onRemoveAll, onTariff, ...editor }: LineEditorProps & {
  entries: GroupEntry[];
  looseKeys: string[];
  lines: Record<string, OrderItem>;
  groups: Record<number, InventoryGroup>;
  tariffs: Record<number, number | null>;
  detail: boolean;
  /** The product whose one-more line is being asked for. */
  adding: number | null;
  /** The barcode input (shown while adding is possible). */
  scanner: ReactNode;
  onAdd(): void;
  onMinus(entry: GroupEntry): void;
  onPlus(entry: GroupEntry): void;
  onRemoveAll(entry: GroupEntry): void;
  onTariff(entry: GroupEntry, values: TariffValues): void;
}) {
  const { t } = useTranslation();
  return (
    <Card
      size="small"
      title={t('common.label.groups')}
      data-testid="order-groups"
      extra={
        <Space>
          {scanner}
          <Button type="primary" size="small" data-testid="order-add-group" disabled={editor.disabled} onClick={onAdd}>{t('common.add')}</Button>
        </Space>
      }
    >
      {!entries.length && !looseKeys.length ? <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description={t('orders.inventories.empty')} /> : null}
      {entries.map((entry) => (
        <GroupEntryCard
          key={entry.groupId}
          entry={entry}
          group={groups[entry.groupId]}
          tariff={tariffs[entry.groupId]}
          lines={lines}
          detail={detail}
          busy={adding === entry.groupId}
          onMinus={() => onMinus(entry)}
          onPlus={() => onPlus(entry)}
          onRemoveAll={() => onRemoveAll(entry)}
          onTariff={(values) => onTariff(entry, values)}
          {...editor}
        />
      ))}
      {looseKeys.map((key) => (lines[key] ? <GroupLineRow key={key} lineKey={key} line={lines[key]} {...editor} /> : null))}
    </Card>
  );
}
