import { Checkbox, Input, Select, Space } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { STATUS_FILTER_OPTIONS, statusLabelKey } from '../../constants/inventoryStatuses';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';

interface Props {
  filters: Record<string, string>;
  setFilters(changes: Record<string, string | null>): void;
  searchDelay: number;
  /** Filters this screen offers besides the search. */
  show?: { category?: boolean; type?: boolean; rentalPoint?: boolean };
}

/** Search, rental point, category, product type, status, "Only free" and "Only sublease". */
export function CatalogFilterBar({ filters, setFilters, searchDelay, show = {} }: Props) {
  const { t } = useTranslation();
  const { settings, isTaxi } = useAppContext();
  const lookups = useCatalogLookups();
  const [text, setText] = useState(filters.search ?? '');
  const search = useDebouncedValue(text.trim(), searchDelay);
  useEffect(() => {
    if ((filters.search ?? '') !== search) setFilters({ search: search || null, page: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search]);
  const set = (key: string, resetPage = false) => (value: unknown) =>
    setFilters({ [key]: value === undefined || value === null || value === false ? null : String(value), ...(resetPage ? { page: null } : {}) });
  return (
    <Space wrap data-testid="catalog-filters">
      <Input.Search allowClear placeholder={t('catalog.filters.search')} value={text} onChange={(event) => setText(event.target.value)} style={{ width: 240 }} data-testid="catalog-search" />
      {show.rentalPoint !== false && (
        <Select allowClear placeholder={t('catalog.filters.rental_point')} value={filters.rental_point} onChange={set('rental_point')} style={{ width: 170 }} options={lookups.rentalPoints.map((point) => ({ value: String(point.id), label: point.name }))} />
      )}
      {show.category !== false && !isTaxi && (
        <Select allowClear placeholder={t('catalog.filters.category')} value={filters.category} onChange={set('category')} style={{ width: 170 }} options={lookups.categories.map((category) => ({ value: String(category.id), label: category.name }))} />
      )}
      {show.type && !isTaxi && (
        <Select
          allowClear
          placeholder={t('catalog.filters.type')}
          value={filters.saleable}
          onChange={set('saleable')}
          style={{ width: 170 }}
          options={[
            { value: 'true', label: t('catalog.filters.only_sale') },
            { value: 'false', label: t('catalog.filters.only_rent') },
          ]}
        />
      )}
      <Select allowClear placeholder={t('catalog.filters.status')} value={filters.status} onChange={set('status', true)} style={{ width: 160 }} options={STATUS_FILTER_OPTIONS.map((status) => ({ value: String(status), label: t(statusLabelKey(status)) }))} />
      <Checkbox checked={filters.free === 'true'} onChange={(event) => set('free', true)(event.target.checked || null)}>
        {t('catalog.filters.only_free')}
      </Checkbox>
      {settings?.feature_sublease && (
        <Checkbox checked={filters.has_sublease === 'true'} onChange={(event) => set('has_sublease')(event.target.checked || null)}>
          {t('catalog.filters.only_sublease')}
        </Checkbox>
      )}
    </Space>
  );
}
