import { Tag } from 'antd';
import { useTranslation } from 'react-i18next';
import { INVENTORY_STATUS_COLORS, statusLabelKey } from '../../constants/inventoryStatuses';
import type { InventoryStatus } from '../../types/InventoryStatus';
import type { InventoryState } from '../../types/InventoryState';
import { readableTextColor } from '../../utils/colorAlpha';

export function StatusBadge({ status }: { status: number }) {
  const { t } = useTranslation();
  const color = INVENTORY_STATUS_COLORS[status as InventoryStatus] ?? '#B8B8B8';
  return (
    <Tag color={color} style={{ color: readableTextColor(color) }} data-testid="status-badge">
      {t(statusLabelKey(status))}
    </Tag>
  );
}

/** A unit's condition on its colour, or "Didn't check". */
export function StateBadge({ state }: { state?: InventoryState }) {
  const { t } = useTranslation();
  if (!state) return <Tag>{t('inventorization.tasklist.unchecked')}</Tag>;
  return (
    <Tag color={state.color} style={{ color: readableTextColor(state.color) }}>
      {state.name}
    </Tag>
  );
}
