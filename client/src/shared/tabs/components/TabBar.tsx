import { ArrowLeftOutlined, ArrowRightOutlined, BorderOutlined, CloseOutlined, MinusOutlined, PlusOutlined, PushpinFilled } from '@ant-design/icons';
import { Button } from 'antd';
import type { MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { appWindow } from '../../../desktop';
import type { TabManager, TabSnapshot } from '../TabManager';
import { TabContextMenu } from './TabContextMenu';

const isMac = typeof navigator !== 'undefined' && /Mac/.test(navigator.platform);

/** The window's own title bar: history buttons, tabs, new tab and the window buttons. */
export function TabBar({ manager, snapshot }: { manager: TabManager; snapshot: TabSnapshot }) {
  const { t } = useTranslation();
  const active = snapshot.tabs.find((tab) => tab.id === snapshot.activeId);
  const several = snapshot.tabs.length > 1;
  // Empty parts of the strip move the window.
  const drag = (event: MouseEvent) => {
    if (event.button === 0 && event.target === event.currentTarget) void appWindow.startDragging().catch(() => {});
  };
  return (
    <header className="tab-bar" data-testid="tab-bar" onMouseDown={drag}>
      {isMac && <div className="tab-bar-mac-gap" />}
      <Button type="text" size="small" icon={<ArrowLeftOutlined />} disabled={!active?.canGoBack} onClick={() => active && manager.back(active.id)} aria-label={t('tab_bar.back')} />
      <Button type="text" size="small" icon={<ArrowRightOutlined />} disabled={!active?.canGoForward} onClick={() => active && manager.forward(active.id)} aria-label={t('tab_bar.forward')} />
      <div className="tab-bar-tabs" role="tablist" onMouseDown={drag}>
        {snapshot.tabs.map((tab) => (
          <TabContextMenu key={tab.id} manager={manager} snapshot={snapshot} id={tab.id}>
            <div
              role="tab"
              aria-selected={tab.id === snapshot.activeId}
              data-tab-id={tab.id}
              title={tab.title}
              className={`tab-bar-tab${tab.id === snapshot.activeId ? ' active' : ''}${tab.pinned ? ' pinned' : ''}`}
              onClick={() => manager.activate(tab.id)}
              onAuxClick={(event) => event.button === 1 && several && manager.closeTab(tab.id)}
            >
              {tab.pinned ? (
                <PushpinFilled />
              ) : (
                <span className="tab-bar-title">{tab.title || (tab.loading ? t('tab_bar.loading') : t('tab_bar.new_tab'))}</span>
              )}
              {!tab.pinned && several && (
                <button
                  type="button"
                  className="tab-bar-close"
                  aria-label={t('tab_bar.close_tab')}
                  onClick={(event) => {
                    event.stopPropagation();
                    manager.closeTab(tab.id);
                  }}
                >
                  <CloseOutlined />
                </button>
              )}
            </div>
          </TabContextMenu>
        ))}
        <Button type="text" size="small" icon={<PlusOutlined />} onClick={() => manager.createTab('/')} aria-label={t('tab_bar.new_tab')} data-testid="tab-new" />
      </div>
      {!isMac && (
        <div className="tab-bar-window">
          <Button type="text" size="small" icon={<MinusOutlined />} onClick={() => void appWindow.minimize()} aria-label={t('tab_bar.minimize')} data-testid="window-minimize" />
          <Button type="text" size="small" icon={<BorderOutlined />} onClick={() => void appWindow.toggleMaximize()} aria-label={t('tab_bar.maximize')} data-testid="window-maximize" />
          <Button type="text" size="small" icon={<CloseOutlined />} onClick={() => void appWindow.close()} aria-label={t('tab_bar.close_window')} data-testid="window-close" danger />
        </div>
      )}
    </header>
  );
}
