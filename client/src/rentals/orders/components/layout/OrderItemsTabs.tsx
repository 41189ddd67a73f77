import { Badge, Tabs } from 'antd';
import { useTranslation } from 'react-i18next';
import type { ItemsTab, ItemsTabInfo } from '../../utils/orderLayout';

/** The items card's tab strip; each tab is a sub-route of the order ('' is the order itself). */
export function OrderItemsTabs({ tabs, active, onOpen }: { tabs: ItemsTabInfo[]; active: ItemsTab; onOpen: (tab: ItemsTab) => void }) {
  const { t } = useTranslation();
  if (!tabs.length) return null;
  return (
    <Tabs
      data-testid="order-items-tabs"
      activeKey={active || 'all'}
      onChange={(key) => onOpen(key === 'all' ? '' : (key as ItemsTab))}
      items={tabs.map((tab) => ({
        key: tab.path || 'all',
        label: (
          <span data-testid={`order-items-tab-${tab.path || 'all'}`}>
            {t(tab.label)}
            {tab.count != null ? <Badge count={tab.count} showZero size="small" color="#8c8c8c" style={{ marginLeft: 6 }} /> : null}
          </span>
        ),
      }))}
    />
  );
}
