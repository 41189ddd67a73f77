import { Input, Select, Space } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';

export const SET_SEARCH_DELAY_MS = 500;

/** Search (applied 500 ms after the last keystroke), category and, in the catalogue, rental point. */
export function SetListFilters({ filters, setFilters, rentalPoint = true }: {
  filters: Record<string, string>;
  setFilters(changes: Record<string, string | null>): void;
  rentalPoint?: boolean;
}) {
  const { t } = useTranslation();
  const lookups = useCatalogLookups();
  const [text, setText] = useState(filters.search ?? '');
  const search = useDebouncedValue(text.trim(), SET_SEARCH_DELAY_MS);
  useEffect(() => {
    if ((filters.search ?? '') !== search) setFilters({ search: search || null, page: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search]);
  const choose = (key: string) => (value: unknown) => setFilters({ [key]: value == null ? null : String(value), page: null });
  return (
    <Space wrap data-testid="set-filters">
      <Input.Search allowClear placeholder={t('sets.filters.search')} value={text} onChange={(event) => setText(event.target.value)} style={{ width: 240 }} data-testid="set-search" />
      {rentalPoint && (
        <Select allowClear placeholder={t('catalog.filters.rental_point')} value={filters.rental_point} onChange={choose('rental_point')} style={{ width: 170 }} options={lookups.rentalPoints.map((point) => ({ value: String(point.id), label: point.name }))} />
      )}
      <Select allowClear placeholder={t('catalog.filters.category')} value={filters.category} onChange={choose('category')} style={{ width: 170 }} options={lookups.categories.map((category) => ({ value: String(category.id), label: category.name }))} data-testid="set-category" />
    </Space>
  );
}
