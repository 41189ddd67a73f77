import { Dropdown, type MenuProps } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { TabManager, TabSnapshot } from '../TabManager';

/** The right-click menu of one tab. */
export function TabContextMenu({ manager, snapshot, id, children }: { manager: TabManager; snapshot: TabSnapshot; id: number; children: ReactNode }) {
  const { t } = useTranslation();
  const { tabs } = snapshot;
  const at = tabs.findIndex((tab) => tab.id === id);
  const tab = tabs[at];
  const unpinnedOther = tabs.some((other) => other.id !== id && !other.pinned);
  const items: MenuProps['items'] = [
    { key: 'copy', label: t('tab_bar.copy_url'), onClick: () => void manager.copyURL(id) },
    { key: 'reload', label: t('tab_bar.reload_tab'), onClick: () => manager.reload(id) },
    { type: 'divider' },
    { key: 'duplicate', label: t('tab_bar.duplicate_tab'), onClick: () => manager.duplicate(id) },
    { key: 'pin', label: tab?.pinned ? t('tab_bar.unpin_tab') : t('tab_bar.pin_tab'), onClick: () => manager.togglePin(id) },
    { key: 'reopen', label: t('tab_bar.reopen_tab'), disabled: !snapshot.canReopen, onClick: () => manager.reopenLast() },
    { type: 'divider' },
    { key: 'close', label: t('tab_bar.close_tab'), disabled: tabs.length <= 1, onClick: () => manager.closeTab(id) },
    { key: 'others', label: t('tab_bar.close_others'), disabled: !unpinnedOther, onClick: () => manager.closeOthers(id) },
    { key: 'left', label: t('tab_bar.close_left'), disabled: !tabs.slice(0, at).some((other) => !other.pinned), onClick: () => manager.closeLeft(id) },
    { key: 'right', label: t('tab_bar.close_right'), disabled: !tabs.slice(at + 1).some((other) => !other.pinned), onClick: () => manager.closeRight(id) },
  ];
  return (
    <Dropdown menu={{ items }} trigger={['contextMenu']}>
      {children}
    </Dropdown>
  );
}
