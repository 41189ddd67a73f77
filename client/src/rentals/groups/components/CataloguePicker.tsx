import { Modal, Spin, Tabs } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { InventoryGroup } from '../../../catalog';
import { UnitPickerList } from '../../orders/components/UnitPicker';
import type { UnitQuery } from '../../orders/services/unitLookup';
import type { OrderItemUnit } from '../../orders/types/Order';
import type { OrderGroupsResource } from '../services/OrderGroupsResource';
import { PICKER_TAB_KEY, openingTab, type PickerTab } from '../utils/catalogPickerTabs';
import { GroupPickerList } from './GroupPickerList';

function storedTab(): string | null {
  try {
    return window.localStorage.getItem(PICKER_TAB_KEY);
  } catch {
    return null;
  }
}

function rememberTab(tab: PickerTab): void {
  try {
    window.localStorage.setItem(PICKER_TAB_KEY, tab);
  } catch {
    // Storage can be full or off; the picker then opens on the block's own tab.
  }
}

/**
 * One picker for what an order rents: quantities of products and single units, as the tenant
 * offers them. It remembers the last tab and, on opening, stores the units to leave out before
 * either list is asked for.
 */
export function CataloguePicker({ opener, tabs, query, resource, prepare, onAddGroup, onAddUnit, onClose }: {
  /** Which block opened it (null: closed); its tab opens when none is remembered. */
  opener: PickerTab | null;
  tabs: PickerTab[];
  query: Omit<UnitQuery, 'search' | 'page'>;
  resource: Pick<OrderGroupsResource, 'searchGroups'>;
  prepare(): Promise<void>;
  onAddGroup(group: InventoryGroup, count: number): Promise<number>;
  onAddUnit(unit: OrderItemUnit): Promise<void>;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const shown = opener !== null;
  const [tab, setTab] = useState<PickerTab>(() => openingTab(storedTab(), tabs, opener ?? tabs[0]));
  const [ready, setReady] = useState(false);

  useEffect(() => {
    if (!shown) return;
    let live = true;
    setTab(openingTab(storedTab(), tabs, opener ?? tabs[0]));
    setReady(false);
    prepare()
      .catch(() => undefined)
      .then(() => live && setReady(true));
    return () => {
      live = false;
    };
    // Each opening stores the exclusions once; the lists then use the key.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [shown]);

  const choose = (next: string) => {
    setTab(next as PickerTab);
    rememberTab(next as PickerTab);
  };

  const { excluded: _excluded, ...groupQuery } = query;
  const items = tabs.map((key) =>
    key === 'group'
      ? { key, label: t('common.label.groups'), children: <GroupPickerList query={groupQuery} resource={resource} onAdd={onAddGroup} /> }
      : { key, label: t('main.inventory.plural'), children: <UnitPickerList query={query} onAdd={onAddUnit} /> },
  );

  return (
    <Modal open={shown} onCancel={onClose} footer={null} width={760} title={t('orders.inventories.add_unit')} destroyOnClose data-testid="catalogue-picker">
      {!shown ? null : ready ? (
        <Tabs activeKey={tab} onChange={choose} items={items} destroyInactiveTabPane data-testid="catalogue-picker-tabs" />
      ) : (
        <Spin data-testid="catalogue-picker-preparing" style={{ display: 'block', margin: '48px auto' }} />
      )}
    </Modal>
  );
}
