import { Input, Select, Space, Table, Tag, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { EVERY_PAGE_SIZE, readEveryPage } from '../../../services/core/api/readEveryPage';
import { formatDate } from '../../../services/core/formats/formatDate';
import { Pager } from '../../../shared/layout/Pager';
import { toast } from '../../../shared/services/toast';
import { ClientExportButton } from '../../../clients/components/ClientExportButton';
import { statusLabelKey } from '../../constants/inventoryStatuses';
import { StateBadge, StatusBadge } from '../../components/lists/StatusBadge';
import { pagerChange } from '../../components/lists/ListActions';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import { VEHICLE_TYPES } from '../../types/Inventory';
import { ALL_POINTS, NOT_WASHED, TASKLIST_SEARCH_DELAY, WASHED } from '../constants/stocktaking';
import { useSearchText } from '../hooks/useSearchText';
import { useStaff } from '../hooks/useStaff';
import { useStocktakingList } from '../hooks/useStocktakingList';
import type { StateCount, TasklistUnit } from '../services/inventorizationTypes';
import { stocktaking } from '../services/stocktakingServices';
import { activeStateChoice, addressToQuery, stateChoiceChanges } from '../utils/addressQuery';
import { washedExtra } from '../utils/checkRules';
import { orderingOf, sortOrderOf } from '../utils/ordering';
import { CheckDialog } from './CheckDialog';
import { StateSelector } from './StateSelector';
import '../stocktaking.css';

/** Units to check, with their condition and last check. */
export default function TasklistTab() {
  const { t } = useTranslation();
  const { settings, isMobile, point } = useAppContext();
  const vehicles = settings?.feature_inventory_car === true;
  const lookups = useCatalogLookups();
  const { nameOf } = useStaff();
  const { filters, setFilters } = useAddressFilters();
  const shape = useMemo(() => ({ pointKey: 'rental_point' as const, point }), [point]);
  const query = useMemo(() => addressToQuery(filters, shape), [filters, shape]);
  const [reloadKey, setReloadKey] = useState(0);
  const [checking, setChecking] = useState<TasklistUnit | null>(null);
  const [counts, setCounts] = useState<StateCount[]>([]);
  const [groups, setGroups] = useState<{ value: string; label: string }[]>([]);
  const [text, setText] = useSearchText(filters, setFilters, TASKLIST_SEARCH_DELAY);
  const { page, loading } = useStocktakingList((q) => stocktaking().checks.taskList(q), query, () => setFilters({ page: null }), reloadKey);
  // The counts follow every filter except the page and the chosen condition.
  const { page: _p, pageSize: _s, state: _state, state__isnull: _null, ...countFilters } = query;
  const countKey = JSON.stringify(countFilters);
  useEffect(() => {
    let alive = true;
    stocktaking().checks.listStates(countFilters).then((rows) => alive && setCounts(rows), () => alive && setCounts([]));
    return () => {
      alive = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [countKey, reloadKey]);
  // Products for hire, found by name as the user types.
  const findGroups = (text = '') => {
    catalog()
      .groups.list({ search: text, saleable: false, disabled: false, page: 1, pageSize: 50, skip_loader: true })
      .then((list) => setGroups(list.results.map((group) => ({ value: String(group.id), label: group.name }))), () => undefined);
  };
  useEffect(() => {
    if (settings?.feature_group === true) findGroups();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [settings?.feature_group]);

  const wash = async (unit: TasklistUnit, washed: number) => {
    try {
      await stocktaking().checks.setWashed(unit.id, washedExtra(unit.extra, washed));
      toast.success(t('common.saved'));
      setReloadKey((key) => key + 1);
    } catch {
      // Shown by the API client.
    }
  };

  const orderText = (unit: TasklistUnit) => (unit.last_inventorization?.request ? t('inventorization.rental_no', { id: unit.last_inventorization.request }) : '');
  const columns: ColumnsType<TasklistUnit> = [
    {
      key: 'inventory',
      title: t('inventorization.columns.inventory'),
      render: (_, unit) => (
        <div className="stocktaking-unit">
          {vehicles && unit.image && <img className="catalog-thumb" src={unit.image} alt="" />}
          <div>
            <div data-testid="tasklist-unit">{unit.name}</div>
            {vehicles && <Typography.Text type="secondary">{[unit.extra?.color, unit.extra?.made].filter(Boolean).join(', ')}</Typography.Text>}
            {vehicles && unit.car?.number && <Tag style={{ marginLeft: 8 }}>{unit.car.number}</Tag>}
            {vehicles && unit.subleases?.some((period) => period.is_current) && <Tag>{t('catalog.sublease')}</Tag>}
          </div>
        </div>
      ),
    },
    { key: 'unique_id', title: t('catalog.columns.article'), dataIndex: 'unique_id' },
    { key: 'status', title: t('catalog.columns.status'), render: (_, unit) => <StatusBadge status={unit.status} /> },
    {
      key: 'state',
      title: t('inventorization.columns.state'),
      sorter: true,
      sortOrder: sortOrderOf(filters.ordering, 'state__grade'),
      render: (_, unit) => <StateBadge state={lookups.stateById[String(unit.state)]} />,
    },
    { key: 'checker', title: t('inventorization.columns.last_checker'), render: (_, unit) => nameOf(unit.last_inventorization?.created_by) },
    { key: 'order', title: t('inventorization.columns.last_order'), render: (_, unit) => orderText(unit) },
    ...(vehicles
      ? [
          {
            key: 'washed',
            title: t('inventorization.columns.washed'),
            render: (_: unknown, unit: TasklistUnit) => (
              <span onClick={(event) => event.stopPropagation()}>
                <Select
                  size="small"
                  style={{ width: 140 }}
                  value={unit.extra?.washed === WASHED ? WASHED : NOT_WASHED}
                  onChange={(value) => void wash(unit, value)}
                  options={[
                    { value: NOT_WASHED, label: t('inventorization.washing.not_washed') },
                    { value: WASHED, label: t('inventorization.washing.washed') },
                  ]}
                  data-testid="tasklist-washed"
                />
              </span>
            ),
          },
        ]
      : []),
    {
      key: 'checked_at',
      title: t('inventorization.columns.last_check'),
      render: (_, unit) =>
        unit.last_inventorization ? formatDate(unit.last_inventorization.created_at) : <Typography.Text type="danger">{t('inventorization.tasklist.unchecked')}</Typography.Text>,
    },
  ];

  const exportRows = async (options: Parameters<typeof readEveryPage>[1]) => {
    const { page: _page, pageSize: _size, ...rest } = query;
    const read = await readEveryPage((next) => stocktaking().checks.taskList({ ...rest, page: next, pageSize: EVERY_PAGE_SIZE }), options);
    return read.results.map((unit, index) => ({
      number: index + 1,
      inventory: unit.name,
      unique_id: unit.unique_id ?? '',
      car_number: unit.car?.number ?? '',
      tech_passport: unit.car?.tech_passport ?? '',
      status: t(statusLabelKey(unit.status)),
      category: lookups.categoryById[String(unit.category)]?.name ?? '',
      state: lookups.stateById[String(unit.state)]?.name ?? t('inventorization.tasklist.unchecked'),
      order: orderText(unit),
      checker: nameOf(unit.last_inventorization?.created_by),
      checked_at: unit.last_inventorization ? formatDate(unit.last_inventorization.created_at) : '',
    }));
  };
  const exportColumns: [string, string][] = [
    ['number', '№'],
    ['inventory', t('inventorization.columns.inventory')],
    ...((vehicles
      ? [['car_number', t('catalog.vehicle.number')], ['tech_passport', t('catalog.vehicle.tech_passport')]]
      : [['unique_id', t('catalog.columns.article')]]) as [string, string][]),
    ['status', t('catalog.columns.status')],
    ['category', t('catalog.columns.category')],
    ['state', t('inventorization.columns.state')],
    ['order', t('inventorization.columns.last_order')],
    ['checker', t('inventorization.columns.last_checker')],
    ['checked_at', t('inventorization.columns.last_check')],
  ];

  return (
    <div className="catalog-list" data-testid="stocktaking-tasklist">
      <div className="catalog-toolbar">
        <Space wrap>
          <Input.Search allowClear placeholder={t('catalog.filters.search')} value={text} onChange={(event) => setText(event.target.value)} style={{ width: 240 }} data-testid="tasklist-search" />
          <Select
            style={{ width: 180 }}
            value={filters.rental_point ?? (point ? String(point) : ALL_POINTS)}
            onChange={(value) => setFilters({ rental_point: value, page: null })}
            options={[{ value: ALL_POINTS, label: t('inventorization.filters.all_points') }, ...lookups.rentalPoints.map((item) => ({ value: String(item.id), label: item.name }))]}
          />
          {settings?.feature_group === true && (
            <Select allowClear showSearch filterOption={false} onSearch={findGroups} placeholder={t('inventorization.filters.group')} value={filters.group} onChange={(value) => setFilters({ group: value ?? null, page: null })} style={{ width: 200 }} options={groups} />
          )}
          {vehicles && (
            <Select
              allowClear
              placeholder={t('inventorization.filters.vehicle_type')}
              value={filters.car__type}
              onChange={(value) => setFilters({ car__type: value ?? null, page: null })}
              style={{ width: 170 }}
              options={VEHICLE_TYPES.map((type) => ({ value: type, label: t(`catalog.vehicle.type.${type}`) }))}
            />
          )}
        </Space>
        <ClientExportButton getData={exportRows} columns={exportColumns} name={t('inventorization.tabs.tasklist')} />
      </div>
      <div style={{ overflowX: 'auto', marginBottom: 12 }}>
        <StateSelector states={lookups.states} counts={counts} value={activeStateChoice(filters)} onChange={(choice) => setFilters(stateChoiceChanges(choice))} />
      </div>
      <Table<TasklistUnit>
        rowKey="id"
        size="middle"
        loading={loading}
        columns={columns}
        dataSource={page?.results ?? []}
        pagination={false}
        scroll={{ x: true }}
        onChange={(_pagination, _filters, sorter) => setFilters({ ordering: orderingOf(sorter, 'state__grade'), page: null })}
        onRow={(unit) => ({ onClick: () => setChecking(unit), style: { cursor: 'pointer' } })}
        locale={{ emptyText: t('catalog.no_data') }}
      />
      <Pager page={Number(query.page)} pageSize={Number(query.pageSize)} count={page?.count ?? 0} narrow={isMobile} onChange={pagerChange(setFilters)} />
      {checking && <CheckDialog unit={checking} onClose={() => setChecking(null)} onSaved={() => setReloadKey((key) => key + 1)} />}
    </div>
  );
}
