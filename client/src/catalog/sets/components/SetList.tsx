import '../../catalog.css';
import { Button, InputNumber, Space, Table } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatMoney } from '../../../services/core/formats';
import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import { Pager } from '../../../shared/layout/Pager';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useSetList } from '../hooks/useSetList';
import type { InventorySet } from '../types/InventorySet';
import { SetAvailabilityBadge } from './SetAvailabilityBadge';
import { SetListFilters } from './SetListFilters';
import { SetStatisticsTiles } from './SetStatisticsTiles';

const PAGE_SIZE = 10;
const PICKER_PHONE_PAGE_SIZE = 20;

export interface SetListProps {
  filters: Record<string, string>;
  setFilters(changes: Record<string, string | number | null>): void;
  /** Filters the screen fixes (the picker: the order's rental point, period and filter key). */
  fixed?: QueryParams;
  /** Runs before each load (the picker stores the units to leave out). */
  prepare?(): Promise<unknown>;
  /** The picker's add action with the number of sets to add. */
  onAdd?(set: InventorySet, count: number): Promise<void>;
  reloadKey?: number;
}

/** The set list: the catalogue's sets tab, and the order editor's set picker. */
export function SetList({ filters, setFilters, fixed, prepare, onAdd, reloadKey = 0 }: SetListProps) {
  const { t } = useTranslation();
  const { settings, isMobile } = useAppContext();
  const lookups = useCatalogLookups();
  const [counts, setCounts] = useState<Record<number, number>>({});
  const [adding, setAdding] = useState<number | null>(null);
  const [added, setAdded] = useState(0);
  const pageSize = Number(filters.pageSize) || (onAdd && isMobile ? PICKER_PHONE_PAGE_SIZE : PAGE_SIZE);
  const query = useMemo<QueryParams>(() => {
    const { page, pageSize: _size, ...rest } = filters;
    return { disabled: false, ...rest, ...fixed, page: Number(page) || 1, pageSize };
  }, [filters, fixed, pageSize]);
  const { page, statistics, loading } = useSetList(query, () => setFilters({ page: null }), reloadKey + added, prepare);
  const tableFields = (settings?.custom_fields?.inventory_set ?? []).filter((field) => field.table);

  const add = async (set: InventorySet) => {
    if (!onAdd) return;
    setAdding(set.id);
    try {
      await onAdd(set, counts[set.id] ?? 1);
      setAdded((value) => value + 1);
    } finally {
      setAdding(null);
    }
  };

  const columns: ColumnsType<InventorySet> = [
    {
      key: 'name',
      title: t('catalog.columns.name'),
      render: (_, set) => (
        <div>
          {set.image && <img className="catalog-thumb" src={set.image} alt="" />}
          <span data-testid="set-name">{set.name}</span>
        </div>
      ),
    },
    { key: 'category', title: t('catalog.columns.category'), render: (_, set) => lookups.categoryById[String(set.category)]?.name ?? '' },
    { key: 'positions', title: t('sets.table.positions'), render: (_, set) => set.items?.length ?? 0 },
    {
      key: 'prices',
      title: t('catalog.columns.prices'),
      render: (_, set) => (set.prices ?? []).map((price) => <div key={price.id}>{price.name}: {formatMoney(price.price ?? 0)}</div>),
    },
    ...tableFields.map((field) => ({
      key: `extra_${field.name}`,
      title: field.label,
      render: (_: unknown, set: InventorySet) => {
        const value = set.extra?.[field.name];
        return typeof value === 'boolean' ? t(value ? 'catalog.yes' : 'catalog.no') : String(value ?? '');
      },
    })),
    { key: 'availability', title: t('catalog.columns.availability'), render: (_, set) => <SetAvailabilityBadge items={set.items} /> },
    ...(onAdd
      ? [{
          key: 'add',
          width: 190,
          render: (_: unknown, set: InventorySet) => (
            <Space size={4}>
              <InputNumber size="small" min={1} max={100} precision={0} value={counts[set.id] ?? 1} onChange={(value) => setCounts((all) => ({ ...all, [set.id]: Math.max(1, Number(value) || 1) }))} style={{ width: 64 }} data-testid={`set-count-${set.id}`} />
              <Button size="small" type="primary" loading={adding === set.id} disabled={adding !== null} onClick={() => void add(set).catch(() => undefined)} data-testid={`set-add-${set.id}`}>
                {t('common.add')}
              </Button>
            </Space>
          ),
        }]
      : []),
  ];

  return (
    <div className="catalog-list" data-testid="set-list">
      <div className="catalog-toolbar">
        <SetListFilters filters={filters} setFilters={setFilters} rentalPoint={!fixed || !('rental_point' in fixed)} />
      </div>
      <SetStatisticsTiles statistics={statistics} />
      <Table<InventorySet> rowKey="id" size="middle" loading={loading} columns={columns} dataSource={page?.results ?? []} pagination={false} locale={{ emptyText: t('catalog.no_data') }} />
      <Pager
        page={Number(query.page)}
        pageSize={pageSize}
        count={page?.count ?? 0}
        narrow={isMobile}
        onChange={(next, size) => setFilters({ page: next > 1 ? next : null, pageSize: size !== PAGE_SIZE ? size : null })}
      />
    </div>
  );
}
