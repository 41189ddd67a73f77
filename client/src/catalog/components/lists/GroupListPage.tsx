import { Table, Tag } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { Pager } from '../../../shared/layout/Pager';
import { toast } from '../../../shared/services/toast';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { FAULTY_STATUSES, statusLabelKey } from '../../constants/inventoryStatuses';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { useCatalogList, listQuery } from '../../hooks/useCatalogList';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { GroupStatusRow, InventoryGroup } from '../../types/InventoryGroup';
import { downloadText, toCsv } from '../../utils/csvExport';
import { CatalogFilterBar } from './CatalogFilterBar';
import { ListActions, pagerChange } from './ListActions';
import { StatisticsTiles } from './StatisticsTiles';
import { useDisableActions } from './useDisableActions';
import { usePeriodLabel } from '../../hooks/usePeriodLabel';

const SEARCH_DELAY_MS = 1000;

/** Products with their availability, faulty units and prices. */
export default function GroupListPage() {
  const { t } = useTranslation();
  const { settings, isTaxi, isMobile } = useAppContext();
  const navigate = useAppNavigate();
  const lookups = useCatalogLookups();
  const periodLabel = usePeriodLabel();
  const { filters, setFilters } = useAddressFilters();
  const [reloadKey, setReloadKey] = useState(0);
  const query = useMemo(() => listQuery(filters), [filters]);
  const { page, statistics, loading } = useCatalogList((q) => catalog().groups.list(q), query, () => setFilters({ page: null }), reloadKey);
  const [statuses, setStatuses] = useState<GroupStatusRow[]>([]);
  const [selected, setSelected] = useState<number[]>([]);
  const groups = page?.results ?? [];
  useEffect(() => {
    catalog().groups.listStatuses(groups.map((group) => group.id)).then(setStatuses, () => setStatuses([]));
  }, [groups]);
  const reload = () => {
    setSelected([]);
    setReloadKey((key) => key + 1);
  };
  const actions = useDisableActions('group', reload);
  const tableFields = (settings?.custom_fields?.inventory_group ?? []).filter((field) => field.table);

  const faulty = (group: InventoryGroup) => {
    const rows = statuses.filter((row) => row.group === group.id && FAULTY_STATUSES.includes(row.status) && row.count > 0);
    return FAULTY_STATUSES.flatMap((status) => rows.filter((row) => row.status === status)).map((row) => (
      <div key={row.status}>
        {t(statusLabelKey(row.status))}: {row.count}
      </div>
    ));
  };

  const columns: ColumnsType<InventoryGroup> = [
    {
      key: 'name',
      title: t('catalog.columns.name'),
      render: (_, group) => (
        <div>
          {group.image && <img className="catalog-thumb" src={group.image} alt="" />}
          <span data-testid="group-name">{group.name}</span>
          {group.has_sublease && <div><Tag>{t('groups.table.has_sublease')}</Tag></div>}
        </div>
      ),
    },
    { key: 'category', title: t('catalog.columns.category'), render: (_, group) => lookups.categoryById[String(group.category)]?.name ?? '' },
    { key: 'unique_id', title: t('catalog.columns.article'), dataIndex: 'unique_id' },
    {
      key: 'availability',
      title: t('catalog.columns.availability'),
      render: (_, group) => {
        const free = Math.max(0, group.inventories_free ?? 0);
        const total = Math.max(0, group.inventories_count ?? 0);
        return (
          <span className={`catalog-availability ${free > 0 ? 'is-free' : 'is-none'}`} data-testid="group-availability">
            {free}/{total} {t('groups.table.availability.free')}
          </span>
        );
      },
    },
    { key: 'faulty', title: t('common.table.headers.not_fixed'), render: (_, group) => faulty(group) },
    {
      key: 'prices',
      title: t('catalog.columns.prices'),
      render: (_, group) =>
        (group.tarifs ?? []).map((tariff) => (
          <div key={tariff.id}>
            {tariff.name || (tariff.time_period != null ? lookups.periodById[String(tariff.time_period)]?.name : '')}: {formatMoney(tariff.price)}
          </div>
        )),
    },
    ...tableFields.map((field) => ({
      key: `extra_${field.name}`,
      title: field.label,
      render: (_: unknown, group: InventoryGroup) => {
        const value = group.extra?.[field.name];
        return typeof value === 'boolean' ? t(value ? 'catalog.yes' : 'catalog.no') : String(value ?? '');
      },
    })),
  ];

  const exportAll = async () => {
    try {
      const { page: _p, pageSize: _s, ...rest } = query;
      const first = page?.count ?? 0;
      const all = first > 0 ? (await catalog().groups.list({ ...rest, page: 1, pageSize: first })).results : [];
      if (all.length === 0) return toast.info(t('catalog.export.empty'));
      const periods = lookups.periods;
      const rows = all.map((group) => ({
        id: group.id,
        name: group.name,
        unique_id: group.unique_id ?? '',
        category: lookups.categoryById[String(group.category)]?.name ?? '',
        free: Math.max(0, group.inventories_free ?? 0),
        count: Math.max(0, group.inventories_count ?? 0),
        created_at: formatDate(group.created_at, 'DD.MM.YYYY'),
        ...Object.fromEntries(
          periods.map((period) => [`period_${period.id}`, (group.tarifs ?? []).filter((tariff) => tariff.time_period === period.id).map((tariff) => tariff.price).join(',')]),
        ),
      }));
      const columnsOut: [string, string][] = [
        ['id', 'ID'],
        ['name', t('catalog.columns.name')],
        ['unique_id', t('catalog.columns.article')],
        ['category', t('catalog.columns.category')],
        ['free', t('catalog.columns.free')],
        ['count', t('catalog.columns.count')],
        ['created_at', t('catalog.columns.created_at')],
        ...periods.map((period) => [`period_${period.id}`, periodLabel(period)] as [string, string]),
      ];
      downloadText(toCsv(rows as Record<string, unknown>[], columnsOut), 'catalog-groups.csv');
    } catch {
      toast.error(t('catalog.export.failed'));
    }
  };

  return (
    <div className="catalog-list" data-testid="group-list">
      <div className="catalog-toolbar">
        <CatalogFilterBar filters={filters} setFilters={setFilters} searchDelay={SEARCH_DELAY_MS} show={{ type: true }} />
        <ListActions selected={selected} actions={actions} onExport={() => void exportAll()} />
      </div>
      <StatisticsTiles statistics={statistics} taxi={isTaxi} />
      <Table<InventoryGroup>
        rowKey="id"
        size="middle"
        loading={loading}
        columns={columns}
        dataSource={groups}
        pagination={false}
        rowSelection={{ selectedRowKeys: selected, onChange: (keys) => setSelected(keys as number[]) }}
        onRow={(group) => ({ onClick: () => navigate(`/groups/${group.id}/inventories`), style: { cursor: 'pointer' } })}
        locale={{ emptyText: t('catalog.no_data') }}
      />
      <Pager page={Number(query.page)} pageSize={Number(query.pageSize)} count={page?.count ?? 0} narrow={isMobile} onChange={pagerChange(setFilters)} />
    </div>
  );
}
