import { Select, Space, Typography } from 'antd';
import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { clientServices } from '../services/clientServices';
import type { Client } from '../types/Client';

const SEARCH_DELAY_MS = 400;
const PAGE_SIZE = 20;

export interface ClientSelectProps {
  /** The chosen client (its record), or null. */
  value?: Client | null;
  onChange?(client: Client | null): void;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  style?: CSSProperties;
}

/** Finds a client by name, phone (any part of it, e.g. the last four digits) or document, and returns the record. */
export function ClientSelect({ value, onChange, placeholder, disabled, id, style }: ClientSelectProps) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const settled = useDebouncedValue(search.trim(), SEARCH_DELAY_MS);
  const [found, setFound] = useState<Client[]>([]);
  const [loading, setLoading] = useState(false);
  const sequence = useRef(0);

  useEffect(() => {
    const mine = ++sequence.current;
    setLoading(true);
    clientServices()
      .clients.list({ search: settled, page: 1, pageSize: PAGE_SIZE, skip_loader: true })
      .then((page) => mine === sequence.current && setFound(page.results ?? []))
      .catch(() => mine === sequence.current && setFound([]))
      .finally(() => mine === sequence.current && setLoading(false));
  }, [settled]);

  const options = [...(value && !found.some((client) => client.id === value.id) ? [value] : []), ...found];
  return (
    <Select<number>
      id={id}
      style={{ minWidth: 260, ...style }}
      showSearch
      allowClear
      disabled={disabled}
      filterOption={false}
      loading={loading}
      placeholder={placeholder ?? t('clients.select.placeholder')}
      notFoundContent={loading ? null : t('clients.select.nothing')}
      value={value?.id}
      onSearch={setSearch}
      onChange={(chosen) => onChange?.(options.find((client) => client.id === chosen) ?? null)}
      optionLabelProp="label"
      data-testid="client-select"
      options={options.map((client) => ({
        value: client.id,
        label: client.name,
        title: `${client.name} ${client.phone}`,
        'data-testid': `client-option-${client.id}`,
      }))}
      optionRender={(option) => {
        const client = options.find((entry) => entry.id === option.value);
        return (
          <Space direction="vertical" size={0}>
            <Typography.Text>{client?.name}</Typography.Text>
            <Typography.Text type="secondary">{client?.phone}</Typography.Text>
          </Space>
        );
      }}
    />
  );
}
