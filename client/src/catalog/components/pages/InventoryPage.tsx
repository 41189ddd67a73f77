import { Button, Card, Descriptions, Empty, Space, Spin, Tabs } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useParams } from 'react-router-dom';
import { RecordTab } from '../../../shared/comments/components/RecordTab';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { toast } from '../../../shared/services/toast';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { Inventory } from '../../types/Inventory';
import { confirmAction } from '../lists/ArchiveReasonDialog';
import { StateBadge, StatusBadge } from '../lists/StatusBadge';
import { useDisableActions } from '../lists/useDisableActions';
import '../../catalog.css';

/** A unit: its details, actions and tabs. */
export default function InventoryPage() {
  const { t } = useTranslation();
  const { inventoryId } = useParams();
  const { settings, isTaxi, access, integrationMap, integrationConnectionMap } = useAppContext();
  const connected = (code: string) => isConnected(integrationMap, integrationConnectionMap, code);
  const lookups = useCatalogLookups();
  const navigate = useAppNavigate();
  const { pathname } = useLocation();
  const [unit, setUnit] = useState<Inventory | null>(null);
  const [missing, setMissing] = useState(false);
  useEffect(() => {
    setMissing(false);
    catalog().inventories.get(Number(inventoryId)).then(setUnit, () => setMissing(true));
  }, [inventoryId]);
  const leave = () => navigate(unit?.group ? `/groups/${unit.group}/inventories` : '/catalog/inventory');
  const actions = useDisableActions('inventory', leave);
  if (!unit)
    return (
      <div className="catalog-page" data-testid="inventory-page">
        {missing ? <Empty description={t('catalog.not_found')} /> : <Spin />}
      </div>
    );
  const tabs = [
    ...(isTaxi ? ['info'] : []),
    'rents',
    'tarifs',
    ...(isTaxi ? ['insurance'] : []),
    ...(settings?.feature_inventory_car ? ['penalty'] : []),
    ...(access.hasPerm('metrics') ? ['depreciation'] : []),
    ...(connected('inventorization') && access.hasTypePerm('inventorization') ? ['inventorization'] : []),
    ...(connected('maintenance') ? ['maintenance'] : []),
    ...(isTaxi ? ['workshop'] : []),
    ...(settings?.feature_sublease ? ['subleases'] : []),
    'images',
    'documents',
    'comments',
  ];
  const active = tabs.find((tab) => pathname.includes(`/inventories/${inventoryId}/${tab}`)) ?? (pathname.endsWith('/tariffs') ? 'tarifs' : undefined);
  const restore = async () => {
    if (!(await confirmAction(t('catalog.archive.restore_confirm'), t('catalog.archive.restore'), t('catalog.actions.cancel')))) return;
    try {
      await catalog().disable.restoreArchived('inventory_ids', unit.id);
    } catch {
      toast.error(t('catalog.archive.restore_failed'));
      return;
    }
    toast.success(t('catalog.saved'));
    leave();
  };
  return (
    <div className="catalog-page" data-testid="inventory-page">
      <Card>
        <div className="catalog-header">
          {unit.image && <img src={unit.image} alt="" />}
          <div style={{ flex: 1 }}>
            <h2 style={{ margin: 0 }} data-testid="inventory-title">{unit.name}</h2>
            <Space>
              <StatusBadge status={unit.status} />
              <StateBadge state={lookups.stateById[String(unit.state)]} />
            </Space>
          </div>
          <Space wrap>
            <Button onClick={() => navigate(`/inventories/${unit.id}/edit`)}>{t('catalog.actions.edit')}</Button>
            {unit.deleted ? (
              <Button onClick={() => void restore()} data-testid="inventory-restore">{t('catalog.archive.restore')}</Button>
            ) : (
              <Button onClick={() => void actions.archive([unit.id])}>{t('catalog.actions.archive')}</Button>
            )}
            <Button danger onClick={() => void actions.remove([unit.id])}>{t('catalog.actions.delete')}</Button>
          </Space>
        </div>
        <Descriptions size="small" column={3} style={{ marginTop: 12 }}>
          <Descriptions.Item label={t('catalog.columns.article')}>{unit.unique_id}</Descriptions.Item>
          <Descriptions.Item label={t('catalog.columns.rental_point')}>{lookups.rentalPointById[String(unit.rental_point)]?.name ?? ''}</Descriptions.Item>
          <Descriptions.Item label={t('catalog.columns.category')}>{lookups.categoryById[String(unit.category)]?.name ?? ''}</Descriptions.Item>
          <Descriptions.Item label={t('catalog.group.buy_price')}>{unit.buy_price ? formatMoney(unit.buy_price) : ''}</Descriptions.Item>
          <Descriptions.Item label={t('catalog.group.buy_date')}>{formatDate(unit.buy_date, 'DD.MM.YYYY')}</Descriptions.Item>
          <Descriptions.Item label={t('catalog.inventory.stock_price')}>{unit.stock_price ? formatMoney(unit.stock_price) : ''}</Descriptions.Item>
        </Descriptions>
        {unit.comment && <p>{unit.comment}</p>}
      </Card>
      <Tabs activeKey={active} onChange={(tab) => navigate(`/inventories/${unit.id}/${tab}`)} items={tabs.map((tab) => ({ key: tab, label: t(`catalog.inventory_tabs.${tab}`) }))} />
      <RecordTab active={active} contentType="inventory" objectId={unit.id} attachmentsTab="images"><Outlet /></RecordTab>
    </div>
  );
}
