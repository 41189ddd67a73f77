import { Table, Tag } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import { EVERY_PAGE_SIZE, readEveryPage } from '../../../services/core/api/readEveryPage';
import { useObservable } from '../../../shared/hooks/useObservable';
import { usePagedReading } from '../../../shared/hooks/usePagedReading';
import { Pager } from '../../../shared/layout/Pager';
import { toast } from '../../../shared/services/toast';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { statusLabelKey } from '../../constants/inventoryStatuses';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { listQuery } from '../../hooks/useCatalogList';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { Inventory, InventoryStatistics } from '../../types/Inventory';
import { downloadText, toCsv } from '../../utils/csvExport';
import { CatalogFilterBar } from './CatalogFilterBar';
import { ListActions, pagerChange } from './ListActions';
import { StatisticsTiles } from './StatisticsTiles';
import { StateBadge, StatusBadge } from './StatusBadge';
import { useDisableActions } from './useDisableActions';
import { QuickCheckDialog } from './QuickCheckDialog';
import { UnitActions } from './UnitActions';

interface Props {
  /** Filters the screen fixes (the product of a product page). */
  fixed?: QueryParams;
  searchDelay: number;
  /** Offer write-off, change of product and transfer on the selection. */
  productActions?: boolean;
}

/** Units of the shared unit list, with the list filters of the address. */
export function InventoryTable({ fixed, searchDelay, productActions = false }: Props) {
  const { t } = useTranslation();
  const { isTaxi, isMobile } = useAppContext();
  const navigate = useAppNavigate();
  const lookups = useCatalogLookups();
  const { filters, setFilters } = useAddressFilters();
  const query = useMemo(() => listQuery(filters, { mode: 'inventory', ...fixed }), [filters, fixed]);
  const inventories = catalog().inventories;
  const page = useObservable(inventories.list$, null);
  const [statistics, setStatistics] = useState<InventoryStatistics | null>(null);
  const [selected, setSelected] = useState<number[]>([]);
  const [checking, setChecking] = useState<Inventory | null>(null);
  const key = JSON.stringify(query);
  useEffect(() => {
    inventories.load(query);
    const { page: _page, pageSize: _size, ...rest } = query;
    inventories.general({ ...rest, skip_loader: true }).then(setStatistics, () => setStatistics(null));
    setSelected([]);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);
  const reload = () => {
    setSelected([]);
    inventories.load();
  };
  const actions = useDisableActions('inventory', reload);
  const units = page?.results ?? [];
  // A page beyond the end (after deletions elsewhere) goes back to the first.
  useEffect(() => {
    if (page && page.results.length === 0 && Number(query.page) > 1) setFilters({ page: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [page]);

  const columns: ColumnsType<Inventory> = [
    {
      key: 'name',
      title: t('catalog.columns.name'),
      render: (_, unit) => (
        <div>
          {unit.image && <img className="catalog-thumb" src={unit.image} alt="" />}
          <span data-testid="inventory-name">{unit.name}</span>
          {unit.car?.number && <Tag style={{ marginLeft: 8 }}>{unit.car.number}</Tag>}
          {unit.subleases?.some((period) => period.is_current) && <div><Tag>{t('catalog.sublease')}</Tag></div>}
        </div>
      ),
    },
    ...(!isTaxi ? [{ key: 'unique_id', title: t('catalog.columns.article'), dataIndex: 'unique_id' }] : []),
    ...(isTaxi ? [{ key: 'state', title: t('catalog.columns.state'), render: (_: unknown, unit: Inventory) => (
          <span onClick={(event) => (event.stopPropagation(), setChecking(unit))} style={{ cursor: 'pointer' }}>
            <StateBadge state={lookups.stateById[String(unit.state)]} />
          </span>
        ) }] : []),
    ...(isTaxi ? [{ key: 'client', title: t('catalog.columns.current_client'), render: (_: unknown, unit: Inventory) => unit.current_client?.name ?? '' }] : []),
    { key: 'rental_point', title: t('catalog.columns.rental_point'), render: (_, unit) => lookups.rentalPointById[String(unit.rental_point)]?.name ?? '' },
    { key: 'category', title: t('catalog.columns.category'), render: (_, unit) => lookups.categoryById[String(unit.category)]?.name ?? '' },
    { key: 'status', title: t('catalog.columns.status'), render: (_, unit) => <StatusBadge status={unit.status} /> },
    ...(isTaxi
      ? [
          { key: 'mileage', title: t('catalog.columns.mileage'), render: (_: unknown, unit: Inventory) => (unit.extra?.total_distance ? t('catalog.mileage', { value: unit.extra.total_distance }) : '') },
          { key: 'prices', title: t('catalog.columns.prices'), render: (_: unknown, unit: Inventory) => (unit.tarifs ?? []).map((tariff) => <div key={tariff.id}>{tariff.name}: {formatMoney(tariff.price)}</div>) },
        ]
      : []),
  ];

  const exporting = usePagedReading();
  const exportAll = async () => {
    try {
      const { page: _p, pageSize: _s, ...rest } = query;
      const read = await exporting.run((options) => readEveryPage((next) => inventories.list({ ...rest, page: next, pageSize: EVERY_PAGE_SIZE }), options));
      if (read === null) return;
      const all = read.results;
      if (all.length === 0) return toast.info(t('catalog.export.empty'));
      const rows = all.map((unit) => ({
        id: unit.id,
        name: unit.name,
        unique_id: unit.unique_id,
        category: lookups.categoryById[String(unit.category)]?.name ?? '',
        availability: unit.status === 0 ? t('catalog.yes') : t('catalog.no'),
        created_at: formatDate(unit.created_at, 'DD.MM.YYYY'),
        rental_point: lookups.rentalPointById[String(unit.rental_point)]?.name ?? '',
        status: t(statusLabelKey(unit.status)),
        number: unit.car?.number ?? '',
        tech_passport: unit.car?.tech_passport ?? '',
        mileage: (unit.extra?.total_distance as string | undefined) ?? '',
      }));
      const out: [keyof (typeof rows)[number], string][] = [
        ['id', 'ID'],
        ['name', t('catalog.columns.name')],
        ['unique_id', t('catalog.columns.article')],
        ['category', t('catalog.columns.category')],
        ['availability', t('catalog.columns.availability')],
        ['created_at', t('catalog.columns.created_at')],
        ['rental_point', t('catalog.columns.rental_point')],
        ['status', t('catalog.columns.status')],
        ...(isTaxi ? ([['number', t('catalog.vehicle.number')], ['tech_passport', t('catalog.vehicle.tech_passport')], ['mileage', t('catalog.columns.mileage')]] as [keyof (typeof rows)[number], string][]) : []),
      ];
      downloadText(toCsv(rows, out), 'catalog-inventory.csv');
    } catch {
      toast.error(t('catalog.export.failed'));
    }
  };

  return (
    <div className="catalog-list" data-testid="inventory-list">
      <div className="catalog-toolbar">
        <CatalogFilterBar filters={filters} setFilters={setFilters} searchDelay={searchDelay} show={{ category: !fixed?.group }} />
        <ListActions selected={selected} actions={actions} onExport={() => void exportAll()} exporting={exporting}>
          {productActions && <UnitActions ids={selected} onDone={reload} />}
        </ListActions>
      </div>
      <StatisticsTiles statistics={statistics} taxi={isTaxi} />
      <Table<Inventory>
        rowKey="id"
        size="middle"
        columns={columns}
        dataSource={units}
        pagination={false}
        rowSelection={{ selectedRowKeys: selected, onChange: (keys) => setSelected(keys as number[]) }}
        onRow={(unit) => ({ onClick: () => navigate(`/inventories/${unit.id}`), style: { cursor: 'pointer' } })}
        locale={{ emptyText: t('catalog.no_data') }}
      />
      <Pager page={Number(query.page)} pageSize={Number(query.pageSize)} count={page?.count ?? 0} narrow={isMobile} onChange={pagerChange(setFilters)} />
      {checking && <QuickCheckDialog unit={checking} onClose={() => setChecking(null)} />}
    </div>
  );
}
