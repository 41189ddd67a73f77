import { Spin } from 'antd';
import { Outlet } from 'react-router-dom';
import { BottomBar } from '../../shared/layout/BottomBar';
import { SideMenu } from '../../shared/layout/SideMenu';
import { useAppContext } from '../context/AppContext';

/** The frame around signed-in screens: side menu on wide windows, bottom bar on narrow ones. */
export function AppFrame() {
  const { isMobile, smallMenu, settings, constants, constantsMap, rolesReady } = useAppContext();
  // Screens read settings, reference lists and rights: they wait for all of them.
  const loaded = settings !== null && constants !== null && constantsMap !== null && rolesReady;
  const content = loaded ? <Outlet /> : <Spin className="app-frame-loading" data-testid="frame-loading" />;
  if (isMobile) {
    return (
      <div className="app-frame app-frame-narrow" data-testid="app-frame">
        <main className="app-frame-content">{content}</main>
        <BottomBar />
      </div>
    );
  }
  return (
    <div className="app-frame" data-testid="app-frame" style={{ gridTemplateColumns: `${smallMenu ? 72 : 200}px minmax(0, 1fr) 0px` }}>
      <SideMenu />
      <main className="app-frame-content">{content}</main>
      <aside className="app-frame-assistant" />
    </div>
  );
}
