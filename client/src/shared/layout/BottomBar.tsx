import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { QUICK_ACCESS_PATH } from './constants/pinnedStorageKeys';
import { useHoldToOpen } from './hooks/useHoldToOpen';
import { useMenuSections } from './hooks/useMenuSections';
import { MenuIcon } from './MenuIcon';
import { activeBottomBarPath, quickAccessItem, type BottomBarItem } from './utils/quickAccessItem';

function BottomBarLink({ item, active, label }: { item: BottomBarItem; active: boolean; label: string }) {
  const navigate = useAppNavigate();
  // Holding any item opens the picker to choose what the middle item is.
  const hold = useHoldToOpen(() => navigate(QUICK_ACCESS_PATH), item.path !== QUICK_ACCESS_PATH);
  return (
    <Link to={item.path} className={active ? 'bottom-bar-item active' : 'bottom-bar-item'} data-testid={`bottom-bar-${item.path}`} {...hold}>
      {item.iconUrl ? <img src={item.iconUrl} alt="" width={20} height={20} /> : <MenuIcon name={item.icon} />}
      <span>{label}</span>
    </Link>
  );
}

/** The narrow window's bar: home, the quick-access item, profile. */
export function BottomBar() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { profile, integrationMap, integrationConnectionMap } = useAppContext();
  const sections = useMenuSections();
  const quickAccess = quickAccessItem({
    items: sections.flatMap((section) => section.items),
    pinnedNav: profile?.ui_settings?.pinned_nav,
    storage: localStorage,
    isConnected: (module) => isConnected(integrationMap, integrationConnectionMap, module),
  });
  const items: BottomBarItem[] = [
    { path: '/home', icon: 'home', label: 'common.label.home' },
    quickAccess,
    { path: '/profile', icon: 'person', label: 'common.title.profile' },
  ];
  const active = activeBottomBarPath(items.map((item) => item.path), pathname);
  return (
    <nav className="bottom-bar" data-testid="bottom-bar">
      {items.map((item, i) => (
        <BottomBarLink key={i} item={item} active={item.path === active} label={item.plainLabel ? item.label : t(item.label)} />
      ))}
    </nav>
  );
}
