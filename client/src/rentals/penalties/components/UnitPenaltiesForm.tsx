import { Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AmountInput } from '../../orders/components/AmountInput';
import type { OrderItem } from '../../orders/types/Order';

export interface UnitPenaltyEntry {
  amount: string;
  reason: string;
}

/** Lists above this size get a search by name or unique id. */
const SEARCH_FROM = 6;

interface Props {
  lines: OrderItem[];
  entries: Record<number, UnitPenaltyEntry>;
  onChange(lineId: number, entry: UnitPenaltyEntry): void;
}

/** Per-unit penalties: an amount and an optional reason for each saved line. */
export function UnitPenaltiesForm({ lines, entries, onChange }: Props) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const needle = search.trim().toLowerCase();
  const shown = needle
    ? lines.filter((line) => [line.inventory?.name, line.inventory?.unique_id].some((text) => (text ?? '').toLowerCase().includes(needle)))
    : lines;
  if (lines.length === 0) return <Typography.Text type="secondary">{t('orders.penalties.no_units')}</Typography.Text>;
  return (
    <div data-testid="penalty-units">
      {lines.length >= SEARCH_FROM ? (
        <Input.Search allowClear placeholder={t('orders.inventories.search')} value={search} onChange={(event) => setSearch(event.target.value)} data-testid="penalty-units-search" style={{ marginBottom: 8 }} />
      ) : null}
      {shown.map((line) => {
        const id = line.id!;
        const entry = entries[id] ?? { amount: '', reason: '' };
        return (
          <div key={id} style={{ display: 'grid', gridTemplateColumns: '1fr 120px', gap: 4, marginBottom: 8 }} data-testid="penalty-unit">
            <Typography.Text ellipsis>
              {line.inventory?.name ?? ''}
              {line.inventory?.unique_id ? <Typography.Text type="secondary"> #{line.inventory.unique_id}</Typography.Text> : null}
            </Typography.Text>
            <AmountInput value={entry.amount} data-testid={`penalty-unit-amount-${id}`} onChange={(amount) => onChange(id, { ...entry, amount })} />
            <Input
              size="small"
              style={{ gridColumn: '1 / span 2' }}
              placeholder={t('orders.penalties.reason')}
              value={entry.reason}
              onChange={(event) => onChange(id, { ...entry, reason: event.target.value })}
            />
          </div>
        );
      })}
    </div>
  );
}
