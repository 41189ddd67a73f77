import { Tabs } from 'antd';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useResolvedPath } from 'react-router-dom';
import { tabLabel } from '../titles/tabLabel';
import { useAppNavigate } from '../utils/useAppNavigate';

/** A section with tabs: each tab is a nested route drawn below the tab strip. */
export function SectionTabs({ tabs }: { tabs: string[] }) {
  const base = useResolvedPath('.').pathname.replace(/\/$/, '');
  const { pathname } = useLocation();
  const navigate = useAppNavigate();
  useTranslation(); // labels follow the language
  const active = tabs.find((tab) => pathname === `${base}/${tab}` || pathname.startsWith(`${base}/${tab}/`));
  return (
    <div className="section-tabs">
      <Tabs
        activeKey={active}
        onChange={(tab) => navigate(`${base}/${tab}`)}
        items={tabs.map((tab) => ({ key: tab, label: tabLabel(`${base}/${tab}`, tab) }))}
      />
      <Outlet />
    </div>
  );
}
