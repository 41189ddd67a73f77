import { MoreOutlined } from '@ant-design/icons';
import { Button, Dropdown } from 'antd';
import { useTranslation } from 'react-i18next';
import type { OrderItem } from '../types/Order';
import { canReplaceTariff, canReplaceUnit } from '../utils/lineActions';

/** A line's menu: replace the unit, or split the line for a new tariff. */
export function LineActionsMenu({ lineKey, line, enabled, onReplaceUnit, onReplaceTariff }: {
  lineKey: string;
  line: OrderItem;
  enabled: boolean;
  onReplaceUnit(key: string): void;
  onReplaceTariff(key: string): void;
}) {
  const { t } = useTranslation();
  const items = [
    { key: 'exchange', label: t('orders.inventory.action.exchange'), disabled: !canReplaceUnit(line), 'data-testid': 'order-line-exchange' },
    { key: 'replace_tarif', label: t('orders.inventories.replace_tarif'), disabled: !canReplaceTariff(lineKey, line), 'data-testid': 'order-line-replace-tarif' },
  ];
  return (
    <Dropdown
      trigger={['click']}
      disabled={!enabled}
      menu={{ items, onClick: ({ key }) => (key === 'exchange' ? onReplaceUnit(lineKey) : onReplaceTariff(lineKey)) }}
    >
      <Button size="small" type="text" icon={<MoreOutlined />} data-testid="order-line-actions" />
    </Dropdown>
  );
}
