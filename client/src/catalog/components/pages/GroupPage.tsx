import { Button, Card, Empty, Space, Spin, Tabs } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useParams } from 'react-router-dom';
import { RecordTab } from '../../../shared/comments/components/RecordTab';
import { useAppContext } from '../../../app/context/AppContext';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { toast } from '../../../shared/services/toast';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { InventoryStatistics } from '../../types/Inventory';
import type { InventoryGroup } from '../../types/InventoryGroup';
import { StatisticsTiles } from '../lists/StatisticsTiles';
import { GroupContext } from './GroupContext';
import { useStocktakingAccess } from '../../stocktaking/hooks/useStocktakingAccess';
import '../../catalog.css';

export const GROUP_TABS = ['inventories', 'attachments', 'inventorization', 'rents', 'tarifs', 'documents', 'comments'];

/** A product: its header, statistics and tabs. */
export default function GroupPage() {
  const { t } = useTranslation();
  const { id } = useParams();
  const { isTaxi } = useAppContext();
  const stocktakingAccess = useStocktakingAccess();
  const tabs = GROUP_TABS.filter((tab) => tab !== 'inventorization' || (stocktakingAccess.connected && stocktakingAccess.permitted));
  const lookups = useCatalogLookups();
  const navigate = useAppNavigate();
  const { pathname } = useLocation();
  const [group, setGroup] = useState<InventoryGroup | null>(null);
  const [statistics, setStatistics] = useState<InventoryStatistics | null>(null);
  const [missing, setMissing] = useState(false);
  const [restoring, setRestoring] = useState(false);
  useEffect(() => {
    setMissing(false);
    catalog().groups.get(Number(id)).then(setGroup, () => setMissing(true));
    catalog().inventories.general({ group: id, disabled: false, skip_loader: true }).then(setStatistics, () => undefined);
  }, [id]);
  if (!group)
    return (
      <div className="catalog-page" data-testid="group-page">
        {missing ? <Empty description={t('catalog.not_found')} /> : <Spin />}
      </div>
    );
  const active = tabs.find((tab) => pathname.includes(`/groups/${id}/${tab}`));
  const restore = async () => {
    setRestoring(true);
    try {
      await catalog().disable.restoreArchived('group_ids', group.id);
      toast.success(t('catalog.saved'));
      setGroup({ ...group, disabled: false });
    } catch {
      toast.error(t('catalog.archive.restore_failed'));
    } finally {
      setRestoring(false);
    }
  };
  return (
    <div className="catalog-page" data-testid="group-page">
      <Card>
        <div className="catalog-header">
          {group.image && <img src={group.image} alt="" />}
          <div style={{ flex: 1 }}>
            <h2 style={{ margin: 0 }} data-testid="group-title">{group.name}</h2>
            <div>{[group.unique_id, lookups.categoryById[String(group.category)]?.name].filter(Boolean).join(' · ')}</div>
            <p>{group.comment || t('groups.detail.no_comment')}</p>
          </div>
          <Space>
            <Button onClick={() => navigate('/catalog/groups')}>{t('catalog.back')}</Button>
            <Button onClick={() => navigate(`/groups/${group.id}/edit`)}>{t('catalog.actions.edit')}</Button>
            {group.disabled && (
              <Button loading={restoring} onClick={() => void restore()} data-testid="group-restore">
                {t('catalog.archive.restore')}
              </Button>
            )}
          </Space>
        </div>
        <StatisticsTiles statistics={statistics} taxi={isTaxi} />
        {statistics?.rent_amount !== undefined && (
          <div data-testid="group-rent-amount">
            {t('catalog.group.rent_amount')}: {statistics.rent_amount}
          </div>
        )}
      </Card>
      <Tabs activeKey={active} onChange={(tab) => navigate(`/groups/${group.id}/${tab}`)} items={tabs.map((tab) => ({ key: tab, label: t(`catalog.group_tabs.${tab}`) }))} />
      <GroupContext.Provider value={group}>
        <RecordTab active={active} contentType="inventorygroup" objectId={group.id}><Outlet /></RecordTab>
      </GroupContext.Provider>
    </div>
  );
}
