import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router-dom';
import { MenuIcon } from './MenuIcon';

/** The narrow window's bar: home, the quick-access item, profile. */
export function BottomBar() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const items = [
    { path: '/home', icon: 'home', label: t('common.label.home') },
    { path: '/profile/products', icon: 'apps', label: t('mobile_menu.quick_access') },
    { path: '/profile', icon: 'person', label: t('common.title.profile') },
  ];
  // The longest path that the current one equals or continues.
  const active = items
    .filter((item) => pathname === item.path || pathname.startsWith(`${item.path}/`))
    .sort((a, b) => b.path.length - a.path.length)[0]?.path;
  return (
    <nav className="bottom-bar" data-testid="bottom-bar">
      {items.map((item) => (
        <Link key={item.path} to={item.path} className={item.path === active ? 'bottom-bar-item active' : 'bottom-bar-item'}>
          <MenuIcon name={item.icon} />
          <span>{item.label}</span>
        </Link>
      ))}
    </nav>
  );
}
