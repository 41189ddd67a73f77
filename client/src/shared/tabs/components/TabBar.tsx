import { ArrowLeftOutlined, ArrowRightOutlined, CloseOutlined, PlusOutlined, PushpinFilled } from '@ant-design/icons';
import { Button } from 'antd';
import { useTranslation } from 'react-i18next';
import { titleBarMouseDown } from '../../../desktop';
import { WindowButtons, isMac } from '../../../desktop/window/components/WindowButtons';
import type { TabManager, TabSnapshot } from '../TabManager';
import { TabContextMenu } from './TabContextMenu';

/** The window's own title bar: history buttons, tabs, new tab and the window buttons. */
export function TabBar({ manager, snapshot }: { manager: TabManager; snapshot: TabSnapshot }) {
  const { t } = useTranslation();
  const active = snapshot.tabs.find((tab) => tab.id === snapshot.activeId);
  const several = snapshot.tabs.length > 1;
  // Empty parts of the strip move the window.
  const drag = titleBarMouseDown;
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
      <WindowButtons />
    </header>
  );
}
