import { DatePicker, Input, Select, Space } from 'antd';
import dayjs from 'dayjs';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { attractionName, useClientReferences } from '../hooks/useClientReferences';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { INDIVIDUAL, LEGAL } from '../types/Client';
import { SEARCH_DELAY_MS, type ClientListFilters } from '../utils/listFilters';

interface Props {
  filters: ClientListFilters;
  onChange(changes: Record<string, unknown>): void;
  fleet: boolean;
}

const FLEET_FILTERS = {
  fleet_type: ['selfemployed', 'park_employee', 'individual_entrepreneur'],
  fleet_work_status: ['working', 'not_working', 'fired'],
  fleet_status: ['offline', 'busy', 'free', 'in_order_free', 'in_order_busy'],
} as const;

/** Search (applied a second after the last keystroke) and the list's other filters. */
export function ClientFilters({ filters, onChange, fleet }: Props) {
  const { t } = useTranslation();
  const { ratings, attractions } = useClientReferences();
  const [search, setSearch] = useState(filters.search ?? '');
  const settled = useDebouncedValue(search, SEARCH_DELAY_MS);
  useEffect(() => {
    if (settled.trim() !== (filters.search ?? '')) onChange({ search: settled });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [settled]);
  // The address changed from elsewhere (back button, filter memory): show its search.
  useEffect(() => setSearch((typed) => (typed.trim() === (filters.search ?? '') ? typed : filters.search ?? '')), [filters.search]);

  const range: [dayjs.Dayjs | null, dayjs.Dayjs | null] = [
    filters.created_at__date__gte ? dayjs(filters.created_at__date__gte) : null,
    filters.created_at__date__lte ? dayjs(filters.created_at__date__lte) : null,
  ];
  const select = (key: string, placeholder: string, options: { value: string; label: string }[], width = 180) => (
    <Select
      allowClear
      style={{ width }}
      placeholder={placeholder}
      value={filters[key] ?? undefined}
      options={options}
      onChange={(value) => onChange({ [key]: value ?? '' })}
      data-testid={`clients-filter-${key}`}
    />
  );

  return (
    <Space wrap className="client-filters">
      <Input.Search
        allowClear
        style={{ width: 280 }}
        placeholder={t('clients.filters.search')}
        value={search}
        onChange={(event) => setSearch(event.target.value)}
        onSearch={(value) => onChange({ search: value })}
        data-testid="clients-search"
      />
      {select('type', t('clients.fields.type'), [
        { value: String(INDIVIDUAL), label: t('clients.type.individual') },
        { value: String(LEGAL), label: t('clients.type.legal') },
      ])}
      {select('attraction', t('clients.fields.attraction'), attractions.map((source) => ({ value: String(source.id), label: attractionName(source) })))}
      {select('ticks', t('clients.fields.ticks'), ratings.map((rating) => ({ value: String(rating.id), label: rating.name })))}
      <DatePicker.RangePicker
        value={range}
        format="DD.MM.YYYY"
        allowEmpty={[true, true]}
        onChange={(dates) =>
          onChange({
            created_at__date__gte: dates?.[0]?.format('YYYY-MM-DD') ?? '',
            created_at__date__lte: dates?.[1]?.format('YYYY-MM-DD') ?? '',
          })
        }
      />
      {fleet &&
        Object.entries(FLEET_FILTERS).map(([key, values]) =>
          select(key, t(`clients.fleet.${key}`), values.map((value) => ({ value, label: t(`clients.fleet.values.${value}`) }))),
        )}
    </Space>
  );
}
