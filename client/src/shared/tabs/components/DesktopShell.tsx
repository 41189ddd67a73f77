import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { RouterProvider, type createMemoryRouter } from 'react-router-dom';
import { listen } from '../../../desktop';
import { WindowTitleBar } from '../../../desktop/window/components/WindowTitleBar';
import { createTabRouter } from '../../../routers/createAppRouter';
import { i18next } from '../../../services/core/i18n/i18n';
import { core } from '../../../services/core';
import { appNavigation } from '../../../services/core/navigation';
import { requestOwner } from '../../../services/core/api/requestOwner';
import { FrontTabContext } from '../../components/WindowModalLayer';
import { TabManager } from '../TabManager';
import { firstTabPath } from '../utils/firstTabPath';
import { TabBar } from './TabBar';

/** The desktop window: a tab bar over the tabs, each with its own navigator, all kept mounted. */
export function DesktopShell() {
  // The first tab exists from the first render: creating it in an effect cost the start a
  // whole extra render of the window.
  const manager = useMemo(() => {
    const tabs = new TabManager(createTabRouter);
    tabs.ensureInitialTab(firstTabPath(!!core().session.getToken()));
    return tabs;
  }, []);
  const snapshot = useSyncExternalStore(manager.subscribe, manager.getSnapshot);

  useEffect(() => {
    // Code outside React (modals, services) navigates the active tab.
    appNavigation.register((to, options) => {
      const active = manager.getSnapshot().tabs.find((tab) => tab.id === manager.getSnapshot().activeId);
      void active?.router.navigate(to, options);
    });
    let stop: (() => void) | undefined;
    let stopped = false;
    void listen<string>('deep-link', (url) => manager.openDeepLink(String(url))).then((unlisten) => {
      if (stopped) unlisten();
      else stop = unlisten;
    });
    (window as unknown as { __TOVU_TABS__?: TabManager }).__TOVU_TABS__ = manager;
    requestOwner.setScreenProbe(() => manager.screenOwner());
    const retitle = () => manager.retitle();
    i18next.on('languageChanged', retitle);
    return () => {
      stopped = true;
      stop?.();
      requestOwner.setScreenProbe(undefined);
      i18next.off('languageChanged', retitle);
    };
  }, [manager]);

  return (
    <div className="desktop-shell" style={{ ['--desktop-header' as string]: snapshot.unauthorized ? '0px' : '2rem' }}>
      {snapshot.unauthorized ? <WindowTitleBar /> : <TabBar manager={manager} snapshot={snapshot} />}
      {snapshot.tabs.map((tab) => (
        <div key={tab.id} className="desktop-tab" role="tabpanel" hidden={tab.id !== snapshot.activeId}>
          <FrontTabContext.Provider value={tab.id === snapshot.activeId}>
            <RouterProvider router={tab.router as ReturnType<typeof createMemoryRouter>} />
          </FrontTabContext.Provider>
        </div>
      ))}
    </div>
  );
}
