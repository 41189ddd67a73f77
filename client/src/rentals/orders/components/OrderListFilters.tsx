import { DatePicker, Input, Select } from 'antd';
import dayjs from 'dayjs';
import { useTranslation } from 'react-i18next';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { EXTRA_FILTER_PREFIX, filterFields } from '../utils/orderCustomFields';
import { RANGE_PRESETS, presetRange } from '../utils/rangePresets';

type PointRecord = { id: number | string; name?: string; deleted?: boolean };

export interface OrderListFiltersProps {
  params: URLSearchParams;
  setFilter(changes: Record<string, string | null>): void;
  rentalPoints: PointRecord[];
  /** The delivery module is connected: orders can be told apart by having a delivery. */
  deliveries: boolean;
  tenantCreatedAt?: string | null;
  customFields: CustomFieldDefinition[];
}

const DAY = 'YYYY-MM-DD';

/** The list's filters beyond search and payment: rental point, delivery, period and custom fields. */
export function OrderListFilters({ params, setFilter, rentalPoints, deliveries, tenantCreatedAt, customFields }: OrderListFiltersProps) {
  const { t } = useTranslation();
  const start = params.get('start_at');
  const end = params.get('end_at');
  const presets = RANGE_PRESETS.flatMap((preset) => {
    const range = presetRange(preset, tenantCreatedAt);
    return range ? [{ label: t(`orders.list.range_presets.${preset}`), value: [dayjs(range.start_at), dayjs(range.end_at)] as [dayjs.Dayjs, dayjs.Dayjs] }] : [];
  });
  const point = params.get('rental_point');
  const delivery = params.get('has_delivery');

  return (
    <>
      <span data-testid="order-filter-range">
      <DatePicker.RangePicker
        format="DD-MM-YYYY"
        presets={presets}
        value={start && end ? [dayjs(start), dayjs(end)] : null}
        onChange={(range) => {
          const [from, to] = range ?? [];
          setFilter(from && to ? { start_at: from.format(DAY), end_at: to.format(DAY), all_time: null } : { start_at: null, end_at: null, all_time: '1' });
        }}
      />
      </span>
      <Select
        allowClear
        data-testid="order-filter-point"
        style={{ width: 180 }}
        placeholder={t('orders.list.rental_point')}
        value={point ? Number(point) : undefined}
        options={rentalPoints.filter((entry) => !entry.deleted || String(entry.id) === point).map((entry) => ({ value: Number(entry.id), label: entry.name ?? `#${entry.id}` }))}
        onChange={(value?: number) => setFilter({ rental_point: value === undefined ? null : String(value) })}
      />
      {deliveries ? (
        <Select
          allowClear
          data-testid="order-filter-delivery"
          style={{ width: 180 }}
          placeholder={t('orders.list.delivery')}
          value={delivery === '0' || delivery === '1' ? Number(delivery) : undefined}
          options={[{ value: 0, label: t('orders.table.no_delivery') }, { value: 1, label: t('orders.table.has_delivery') }]}
          onChange={(value?: number) => setFilter({ has_delivery: value === undefined ? null : String(value) })}
        />
      ) : null}
      {filterFields(customFields).map((field) => (
        <CustomFieldFilter key={field.name} field={field} value={params.get(`${EXTRA_FILTER_PREFIX}${field.name}`)} onChange={(value) => setFilter({ [`${EXTRA_FILTER_PREFIX}${field.name}`]: value })} />
      ))}
    </>
  );
}

/** One custom order field as a filter: a choice for yes/no and option lists, else a text. */
function CustomFieldFilter({ field, value, onChange }: { field: CustomFieldDefinition; value: string | null; onChange(value: string | null): void }) {
  const { t } = useTranslation();
  const label = field.label || field.name;
  const testId = `order-filter-extra-${field.name}`;
  const options = Array.isArray(field.options) ? field.options.filter((option) => typeof option === 'string' || typeof option === 'number') : [];
  if (field.type === 'boolean' || options.length) {
    const choices = field.type === 'boolean'
      ? [{ value: 'true', label: t('common.boolean.true') }, { value: 'false', label: t('common.boolean.false') }]
      : options.map((option) => ({ value: String(option), label: String(option) }));
    return <Select allowClear data-testid={testId} style={{ width: 160 }} placeholder={label} value={value ?? undefined} options={choices} onChange={(next?: string) => onChange(next ?? null)} />;
  }
  if (field.type === 'date') {
    return <DatePicker data-testid={testId} placeholder={label} format="DD-MM-YYYY" value={value ? dayjs(value) : null} onChange={(day) => onChange(day ? day.format(DAY) : null)} />;
  }
  return (
    <Input.Search
      allowClear
      data-testid={testId}
      style={{ width: 180 }}
      placeholder={label}
      defaultValue={value ?? ''}
      key={value ?? ''}
      onSearch={(text) => onChange(text.trim() || null)}
    />
  );
}
