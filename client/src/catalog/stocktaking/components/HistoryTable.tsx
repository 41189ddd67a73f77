import { DatePicker, Image, Input, Select, Space, Table, Tag, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import dayjs from 'dayjs';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import { EVERY_PAGE_SIZE, readEveryPage } from '../../../services/core/api/readEveryPage';
import { formatDate } from '../../../services/core/formats/formatDate';
import { Pager } from '../../../shared/layout/Pager';
import { ClientExportButton } from '../../../clients/components/ClientExportButton';
import { statusLabelKey } from '../../constants/inventoryStatuses';
import { StateBadge, StatusBadge } from '../../components/lists/StatusBadge';
import { pagerChange } from '../../components/lists/ListActions';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import { HISTORY_SEARCH_DELAY } from '../constants/stocktaking';
import { useSearchText } from '../hooks/useSearchText';
import { useStaff } from '../hooks/useStaff';
import { useStocktakingList } from '../hooks/useStocktakingList';
import type { InventorizationCheck } from '../services/inventorizationTypes';
import { stocktaking } from '../services/stocktakingServices';
import { addressToQuery } from '../utils/addressQuery';
import { checkDistance } from '../utils/checkRules';
import { orderingOf, sortOrderOf } from '../utils/ordering';
import { CheckComments } from './CheckComments';
import '../stocktaking.css';

interface Props {
  filters: Record<string, string>;
  setFilters(changes: Record<string, string | number | null>): void;
  /** Filters the screen fixes (a unit, a product or an order). */
  fixed?: QueryParams;
  /** The product the unit picker is limited to. */
  group?: number;
  /** The history of one unit: no unit picker. */
  oneUnit?: boolean;
  reloadKey?: number;
  /** Last column, such as a delete button. */
  rowAction?(check: InventorizationCheck): ReactNode;
  toolbar?: ReactNode;
}

const clientName = (client: InventorizationCheck['client']) => (client && typeof client === 'object' ? client.name ?? '' : '');

/** The check history with its filters, images and export. */
export function HistoryTable({ filters, setFilters, fixed, group, oneUnit = false, reloadKey = 0, rowAction, toolbar }: Props) {
  const { t } = useTranslation();
  const { isTaxi, isMobile, point } = useAppContext();
  const lookups = useCatalogLookups();
  const { staff, nameOf } = useStaff();
  const shape = useMemo(() => ({ pointKey: 'inventory__rent_point' as const, point, fixed }), [point, fixed]);
  const query = useMemo(() => addressToQuery(filters, shape), [filters, shape]);
  const [commentsOf, setCommentsOf] = useState<number | null>(null);
  const [units, setUnits] = useState<{ value: string; label: string }[]>([]);
  const [text, setText] = useSearchText(filters, setFilters, HISTORY_SEARCH_DELAY);
  const { page, loading } = useStocktakingList((q) => stocktaking().checks.list(q, { image: true }), query, () => setFilters({ page: null }), reloadKey, isMobile);
  const findUnits = (value = '') => {
    catalog()
      .inventories.list({ search: value, disabled: false, page: 1, pageSize: 20, ...(group ? { group } : {}), skip_loader: true })
      .then((list) => setUnits(list.results.map((unit) => ({ value: String(unit.id), label: unit.name }))), () => undefined);
  };
  useEffect(() => {
    if (!oneUnit) findUnits();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [oneUnit, group]);

  const stateOptions = lookups.states.map((state) => ({ value: String(state.id), label: state.name }));
  const nameOrder = isTaxi ? 'inventory__car__number' : 'inventory__name';
  const orderText = (check: InventorizationCheck) => (check.request ? t('inventorization.rental_no', { id: check.request }) : '');
  const columns: ColumnsType<InventorizationCheck> = [
    {
      key: 'inventory',
      title: t('inventorization.columns.inventory'),
      sorter: true,
      sortOrder: sortOrderOf(filters.ordering, nameOrder),
      render: (_, check) => (
        <div>
          <div data-testid="history-unit">{check.inventory?.name}</div>
          {isTaxi && <Typography.Text type="secondary">{[check.inventory?.extra?.color, check.inventory?.extra?.made].filter(Boolean).join(', ')}</Typography.Text>}
          {isTaxi && check.inventory?.car?.number && <Tag style={{ marginLeft: 8 }}>{check.inventory.car.number}</Tag>}
        </div>
      ),
    },
    ...(isTaxi ? [{ key: 'mileage', title: t('catalog.columns.mileage'), render: (_: unknown, check: InventorizationCheck) => t('inventorization.history.mileage', { distance: checkDistance(check) }) }] : []),
    { key: 'unique_id', title: t('catalog.columns.article'), render: (_, check) => check.inventory?.unique_id ?? '' },
    { key: 'status', title: t('catalog.columns.status'), render: (_, check) => (check.inventory_status === undefined ? '' : <StatusBadge status={check.inventory_status} />) },
    { key: 'state', title: t('inventorization.columns.state'), render: (_, check) => <StateBadge state={lookups.stateById[String(check.state)]} /> },
    { key: 'prev', title: t('inventorization.columns.prev'), render: (_, check) => <StateBadge state={lookups.stateById[String(check.prev)]} /> },
    { key: 'body', title: t('inventorization.columns.body'), dataIndex: 'body' },
    { key: 'created_by', title: t('inventorization.columns.created_by'), render: (_, check) => nameOf(check.created_by) },
    {
      key: 'request',
      title: t('inventorization.columns.order'),
      render: (_, check) =>
        check.request ? (
          <span onClick={(event) => event.stopPropagation()}>
            <Link to={`/orders/${check.request}`}>{orderText(check)}</Link>
            <div>{clientName(check.client)}</div>
          </span>
        ) : null,
    },
    { key: 'created_at', title: t('inventorization.columns.created_at'), render: (_, check) => formatDate(check.created_at) },
    {
      key: 'images',
      title: t('inventorization.columns.images'),
      render: (_, check) =>
        check.images?.length ? (
          <span onClick={(event) => event.stopPropagation()}>
            <Image.PreviewGroup items={check.images.map((item) => item.image)}>
              <Image width={40} height={40} src={check.images[0].thumb} preview={{ src: check.images[0].image }} />
            </Image.PreviewGroup>
            {check.images.length > 1 && <Typography.Text type="secondary"> +{check.images.length - 1}</Typography.Text>}
          </span>
        ) : (
          <Typography.Text type="secondary">{t('inventorization.history.no_images')}</Typography.Text>
        ),
    },
    ...(rowAction ? [{ key: 'action', title: '', render: (_: unknown, check: InventorizationCheck) => <span onClick={(event) => event.stopPropagation()}>{rowAction(check)}</span> }] : []),
  ];

  const exportRows = async (options: Parameters<typeof readEveryPage>[1]) => {
    const { page: _page, pageSize: _size, ...rest } = query;
    const read = await readEveryPage((next) => stocktaking().checks.list({ ...rest, page: next, pageSize: EVERY_PAGE_SIZE }), options);
    return read.results.map((check, index) => ({
      number: index + 1,
      inventory: check.inventory?.name ?? '',
      unique_id: check.inventory?.unique_id ?? '',
      status: check.status === undefined ? '' : t(statusLabelKey(check.status)),
      state: lookups.stateById[String(check.state)]?.name ?? '',
      body: check.body,
      created_by: nameOf(check.created_by),
      order: orderText(check),
      created_at: formatDate(check.created_at, 'DD.MM.YYYY HH:mm'),
    }));
  };
  const exportColumns: [string, string][] = [
    ['number', '№'],
    ['inventory', t('inventorization.columns.inventory')],
    ['unique_id', t('catalog.columns.article')],
    ['status', t('catalog.columns.status')],
    ['state', t('inventorization.columns.state')],
    ['body', t('inventorization.columns.body')],
    ['created_by', t('inventorization.columns.created_by')],
    ['order', t('inventorization.columns.order')],
    ['created_at', t('inventorization.columns.created_at')],
  ];
  const pick = (key: string) => (value: string | undefined) => setFilters({ [key]: value ?? null, page: null });
  const from = filters.created_at__date__gte;
  const to = filters.created_at__date__lte;

  return (
    <div className="catalog-list" data-testid="stocktaking-history">
      <div className="catalog-toolbar">
        <Space wrap>
          <Input.Search allowClear placeholder={t('catalog.filters.search')} value={text} onChange={(event) => setText(event.target.value)} style={{ width: 220 }} data-testid="history-search" />
          <DatePicker.RangePicker
            value={[from ? dayjs(from) : null, to ? dayjs(to) : null]}
            allowEmpty={[true, true]}
            onChange={(range) =>
              setFilters({ created_at__date__gte: range?.[0]?.format('YYYY-MM-DD') ?? null, created_at__date__lte: range?.[1]?.format('YYYY-MM-DD') ?? null, page: null })
            }
          />
          <Select allowClear showSearch optionFilterProp="label" placeholder={t('inventorization.columns.created_by')} value={filters.created_by} onChange={pick('created_by')} style={{ width: 180 }} options={staff.map((user) => ({ value: String(user.value), label: user.label }))} />
          <Select allowClear placeholder={t('inventorization.columns.state')} value={filters.state} onChange={pick('state')} style={{ width: 160 }} options={stateOptions} />
          {!isTaxi && <Select allowClear placeholder={t('inventorization.columns.prev')} value={filters.prev} onChange={pick('prev')} style={{ width: 160 }} options={stateOptions} />}
          {!oneUnit && (
            <Select allowClear showSearch filterOption={false} onSearch={findUnits} placeholder={t('inventorization.columns.inventory')} value={filters.inventory} onChange={pick('inventory')} style={{ width: 200 }} options={units} />
          )}
          {!(fixed && 'inventory__rent_point' in fixed) && (
            <Select
              style={{ width: 170 }}
              value={filters.inventory__rent_point ?? (point ? String(point) : 'all')}
              onChange={pick('inventory__rent_point')}
              options={[{ value: 'all', label: t('inventorization.filters.all_points') }, ...lookups.rentalPoints.map((item) => ({ value: String(item.id), label: item.name }))]}
            />
          )}
        </Space>
        <Space>
          {toolbar}
          <ClientExportButton getData={exportRows} columns={exportColumns} name={t('inventorization.tabs.history')} />
        </Space>
      </div>
      <Table<InventorizationCheck>
        rowKey="id"
        size="middle"
        loading={loading}
        columns={columns}
        dataSource={page?.results ?? []}
        pagination={false}
        scroll={{ x: true }}
        onChange={(_pagination, _filters, sorter) => setFilters({ ordering: orderingOf(sorter, nameOrder), page: null })}
        onRow={(check) => ({ onClick: () => setCommentsOf(check.id), style: { cursor: 'pointer' } })}
        locale={{ emptyText: t('catalog.no_data') }}
      />
      <Pager page={Number(query.page)} pageSize={Number(query.pageSize)} count={page?.count ?? 0} narrow={isMobile} onChange={pagerChange(setFilters)} />
      {commentsOf !== null && <CheckComments checkId={commentsOf} onClose={() => setCommentsOf(null)} />}
    </div>
  );
}
