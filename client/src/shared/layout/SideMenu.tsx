import { Button, Tooltip } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { AccountMenu } from '../../app/components/AccountMenu';
import { TenantSwitch } from '../../app/components/TenantSwitch';
import { ThemeMenu } from '../../app/components/ThemeMenu';
import { Logo } from '../components/Logo';
import { MenuIcon } from './MenuIcon';
import { useMenuSections } from './hooks/useMenuSections';
import { isMenuItemActive } from './utils/menuSections';

/** The side menu of wide windows: sections by the user's rights, collapsible to icons. */
export function SideMenu() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { flags, smallMenu, setSmallMenu } = useAppContext();
  const sections = useMenuSections();
  const label = (key: string) => (key.includes('.') ? t(key) : key);
  return (
    <nav className={`side-menu${smallMenu ? ' side-menu-small' : ''}`} data-testid="side-menu">
      <Link to="/dashboard" className="side-menu-logo">
        <Logo size={28} />
      </Link>
      <TenantSwitch />
      {sections.map((section) => (
        <ul key={section.key} className="side-menu-section" data-section={section.key}>
          {section.items.map((item) => (
            <li key={item.key}>
              <Tooltip title={smallMenu ? label(item.label) : undefined} placement="right">
                <Link
                  to={item.path}
                  data-testid={`menu-${item.key}`}
                  className={isMenuItemActive(item, pathname) ? 'side-menu-item active' : 'side-menu-item'}
                >
                  <MenuIcon name={item.icon} />
                  {!smallMenu && <span>{label(item.label)}</span>}
                </Link>
              </Tooltip>
            </li>
          ))}
        </ul>
      ))}
      <div className="side-menu-footer">
        {flags.SETTINGS && (
          <Link to="/settings" className="side-menu-item" data-testid="menu-settings">
            <MenuIcon name="settings" />
            {!smallMenu && <span>{t('common.label.settings')}</span>}
          </Link>
        )}
        <Link to="/notifications" className="side-menu-item" data-testid="menu-notifications">
          <MenuIcon name="notifications" />
          {!smallMenu && <span>{t('notification.title')}</span>}
        </Link>
        <ThemeMenu />
        <AccountMenu />
        <Button type="text" onClick={() => setSmallMenu(!smallMenu)} aria-label={t('aside.collapse')} data-testid="menu-collapse">
          <MenuIcon name={smallMenu ? 'chevron_right' : 'chevron_left'} />
        </Button>
      </div>
    </nav>
  );
}
