import { PlusOutlined } from '@ant-design/icons';
import { Button, Dropdown, Tabs } from 'antd';
import { useTranslation } from 'react-i18next';
import { Navigate, Outlet, useLocation } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { VEHICLE_TYPES } from '../../types/Inventory';
import '../../catalog.css';

/** The catalogue: its tabs (by the tenant's features and modules) and the add menu. */
export default function CatalogShell() {
  const { t } = useTranslation();
  const { settings, access, integrationMap, integrationConnectionMap } = useAppContext();
  const navigate = useAppNavigate();
  const { pathname } = useLocation();
  const connected = (code: string) => isConnected(integrationMap, integrationConnectionMap, code);
  const feature = (name: string) => settings?.[name] === true;
  const tabs = [
    ...(feature('feature_group') ? ['groups'] : []),
    'inventory',
    ...(feature('feature_set') ? ['sets'] : []),
    ...(feature('feature_service') ? ['services'] : []),
    ...(feature('feature_erap') ? ['penalties'] : []),
    ...(connected('inventorization') && access.hasTypePerm('inventorization') ? ['inventorization'] : []),
    'schedule',
    ...(connected('maintenance') ? ['maintenance'] : []),
  ];
  const active = pathname.split('/')[2];
  const vehicles = feature('feature_inventory_car');
  const addItems = vehicles
    ? [
        ...VEHICLE_TYPES.map((type) => ({ key: `/inventories/add?type=${type}`, label: t(`catalog.vehicle.type.${type}`) })),
        { key: '/services/add', label: t('catalog.add.service') },
      ]
    : [
        ...(feature('feature_group') ? [{ key: '/groups/add', label: t('catalog.add.group') }] : []),
        ...(settings?.order_inventory !== false ? [{ key: '/inventories/add', label: t('catalog.add.inventory') }] : []),
      ];
  // Opened from the menu (no tab in the path): the first tab, rather than an empty page.
  if (!active) return <Navigate to={`/catalog/${tabs[0]}`} replace />;
  return (
    <div className="catalog-page" data-testid="catalog-shell">
      <Tabs
        activeKey={active}
        onChange={(tab) => navigate(`/catalog/${tab}`)}
        items={tabs.map((tab) => ({ key: tab, label: t(`catalog.tabs.${tab}`) }))}
        tabBarExtraContent={
          addItems.length > 0 && (
            <Dropdown menu={{ items: addItems, onClick: ({ key }) => navigate(key) }} trigger={['click']}>
              <Button type="primary" icon={<PlusOutlined />} data-testid="catalog-add">
                {t('catalog.add.button')}
              </Button>
            </Dropdown>
          )
        }
      />
      <Outlet />
    </div>
  );
}
