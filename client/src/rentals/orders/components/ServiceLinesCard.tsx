import { Button, Card, Input, InputNumber, Popconfirm, Select, Table, Typography } from 'antd';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import { formatDate, formatMoney } from '../../../services/core/formats';
import { toNumber } from '../../../services/core/formats/utils/toNumber';
import { displayName } from '../../../services/core/session/utils/displayName';
import { useObservable } from '../../../shared/hooks/useObservable';
import type { OrderItem } from '../types/Order';
import type { ServiceLine } from '../types/ServiceLine';
import { serviceIncomplete } from '../utils/planServiceSave';
import { savedServiceKey } from '../utils/serviceKeys';

const NO_USERS: PagedList<StaffUser> = { count: 0, next: false, results: [] };

/** The order's saved service lines: tariff price and period, worker, comment and the line credited with the revenue. */
export function ServiceLinesCard({ services, lines, prices, disabled, showInvalid, onChange, onRemove }: {
  services: Record<number, ServiceLine>;
  lines: Record<string, OrderItem>;
  prices: Record<string, number>;
  disabled: boolean;
  /** Marks lines that lack a required input (after a refused save). */
  showInvalid: boolean;
  onChange(id: number, changes: Partial<ServiceLine>): void;
  onRemove(id: number): void;
}) {
  const { t } = useTranslation();
  const users = useObservable(core().users.users$, NO_USERS);
  const workers = useMemo(
    () => users.results.filter((user) => !user.is_sublease && user.is_active !== false).map((user) => ({ value: user.id, label: displayName(user) })),
    [users],
  );
  const credited = Object.values(lines)
    .filter((line) => line.id != null && line.exchange == null)
    .map((line) => ({ value: line.id!, label: `${line.inventory?.name ?? `#${line.inventory_group}`}${line.inventory?.unique_id ? ` # ${line.inventory.unique_id}` : ''}` }));
  const rows = Object.values(services);
  return (
    <Card size="small" title={t('common.table.headers.services')} data-testid="order-services">
      <Table<ServiceLine>
        size="small"
        pagination={false}
        rowKey={(line) => String(line.id)}
        dataSource={rows}
        columns={[
          {
            key: 'service',
            title: t('orders.service.name'),
            render: (_, line) => (
              <div data-testid="order-service">
                <div>{t('orders.service.label', { id: line.service })}</div>
                <Typography.Text type="secondary">{formatDate(line.start_at)} – {formatDate(line.end_at)}</Typography.Text>
              </div>
            ),
          },
          {
            key: 'tariff',
            title: t('orders.tarif.title'),
            render: (_, line) => (
              <>
                <InputNumber<number>
                  size="small"
                  min={0}
                  style={{ width: 110 }}
                  data-testid="order-service-price"
                  disabled={disabled}
                  value={toNumber(line.tarif_price)}
                  onChange={(value) => onChange(line.id!, { tarif_price: value === null ? '0' : String(value), tarif: null })}
                />
                {line.one_time_payment ? (
                  <Typography.Text type="secondary"> {t('common.one_time')}</Typography.Text>
                ) : (
                  <Input
                    size="small"
                    style={{ width: 110, marginLeft: 4 }}
                    placeholder={t('orders.tarif.duration')}
                    disabled={disabled}
                    value={line.tarif_duration ?? ''}
                    onChange={(event) => onChange(line.id!, { tarif_duration: event.target.value, tarif: null })}
                  />
                )}
              </>
            ),
          },
          {
            key: 'worker',
            title: t('orders.service.worker'),
            render: (_, line) => (
              <Select<number | null>
                size="small"
                style={{ width: 160 }}
                data-testid="order-service-worker"
                status={showInvalid && serviceIncomplete(line) ? 'error' : undefined}
                disabled={disabled}
                value={line.worker}
                options={workers}
                showSearch
                optionFilterProp="label"
                onChange={(worker) => onChange(line.id!, { worker })}
              />
            ),
          },
          {
            key: 'info',
            title: t('orders.service.info'),
            render: (_, line) => (
              <Input size="small" disabled={disabled} value={line.info ?? ''} maxLength={2000} onChange={(event) => onChange(line.id!, { info: event.target.value })} />
            ),
          },
          {
            key: 'credited',
            title: t('orders.service.settings'),
            render: (_, line) => (
              <Select<number | null>
                size="small"
                allowClear
                style={{ width: 160 }}
                disabled={disabled}
                value={line.request_inventory ?? null}
                options={credited}
                onChange={(value) => onChange(line.id!, { request_inventory: value ?? null })}
              />
            ),
          },
          {
            key: 'price',
            title: t('orders.inventories.price'),
            align: 'right',
            render: (_, line) => {
              const key = savedServiceKey(line.id!);
              return key in prices ? formatMoney(prices[key]) : '—';
            },
          },
          {
            key: 'remove',
            width: 48,
            render: (_, line) => (
              <Popconfirm title={t('common.confirm.delete')} disabled={disabled} onConfirm={() => onRemove(line.id!)}>
                <Button size="small" danger type="text" disabled={disabled} data-testid="order-service-remove">✕</Button>
              </Popconfirm>
            ),
          },
        ]}
      />
    </Card>
  );
}
