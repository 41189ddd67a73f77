import { Button, Card, Input, Popconfirm, Select, Space, Table, Typography } from 'antd';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import { AmountInput, DurationInput } from './AmountInput';
import { displayName } from '../../../services/core/session/utils/displayName';
import { useObservable } from '../../../shared/hooks/useObservable';
import { useServiceTypeCodes } from '../hooks/useServiceTypeCodes';
import type { OrderItem, OrderStatus } from '../types/Order';
import type { ServiceLine } from '../types/ServiceLine';
import { serviceIncomplete } from '../utils/planServiceSave';
import { formServices } from '../utils/serviceKeys';
import { serviceAddressInputs, servicePeriodEdit, servicePeriodEditable } from '../utils/serviceAddresses';
import { LinePeriodPicker } from './linePeriod/LinePeriodPicker';
import { ServiceTariffSelect } from './ServiceTariffSelect';
import { LinePrice } from './LinePrice';

const NO_USERS: PagedList<StaffUser> = { count: 0, next: false, results: [] };

type Row = { key: string; line: ServiceLine };

/**
 * The order's service lines, saved and new: own period, tariff (one of the service's or typed
 * by hand), worker, comment, delivery and return addresses for delivery services, and the line
 * credited with the revenue; the add button opens the service picker.
 */
export function ServiceLinesCard({ services, newServices, lines, status, prices, disabled, showInvalid, onAdd, onChange, onChangeNew, onRemove, onRemoveNew }: {
  services: Record<number, ServiceLine>;
  newServices: Record<string, ServiceLine>;
  lines: Record<string, OrderItem>;
  status: OrderStatus;
  prices: Record<string, string>;
  disabled: boolean;
  /** Marks lines that lack a required input (after a refused save). */
  showInvalid: boolean;
  onAdd(): void;
  onChange(id: number, changes: Partial<ServiceLine>): void;
  onChangeNew(key: string, changes: Partial<ServiceLine>): void;
  onRemove(id: number): void;
  onRemoveNew(key: string): void;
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
  const rows: Row[] = Object.entries(formServices(services, newServices)).map(([key, line]) => ({ key, line }));
  const change = ({ key, line }: Row, changes: Partial<ServiceLine>) => (line.id != null ? onChange(line.id, changes) : onChangeNew(key, changes));
  const typeCodes = useServiceTypeCodes(rows.flatMap(({ line }) => (line.service == null ? [] : [line.service])));
  const periodLocked = disabled || !servicePeriodEditable(status);
  const setAddress = (row: Row, name: 'delivery_address' | 'back_delivery_address', value: string) => change(row, { extra: { ...(row.line.extra ?? {}), [name]: value } });
  return (
    <Card
      size="small"
      title={t('common.table.headers.services')}
      data-testid="order-services"
      extra={<Button type="primary" size="small" data-testid="order-add-service" disabled={disabled} onClick={onAdd}>{t('orders.service.add')}</Button>}
    >
      <Table<Row>
        size="small"
        pagination={false}
        rowKey="key"
        dataSource={rows}
        locale={{ emptyText: t('orders.service.empty') }}
        columns={[
          {
            key: 'service',
            title: t('orders.service.name'),
            render: (_, row) => {
              const { line } = row;
              const addresses = serviceAddressInputs(line.service == null ? null : typeCodes[line.service]);
              const address = (name: 'delivery_address' | 'back_delivery_address') => (
                <Input
                  size="small"
                  maxLength={500}
                  placeholder={t(`orders.service.${name}`)}
                  title={t(`orders.service.${name}`)}
                  disabled={disabled}
                  data-testid={`order-service-${name}`}
                  value={typeof line.extra?.[name] === 'string' ? (line.extra[name] as string) : ''}
                  onChange={(event) => setAddress(row, name, event.target.value)}
                />
              );
              return (
                <Space direction="vertical" size={4} data-testid="order-service">
                  <div>{typeof line.service_name === 'string' && line.service_name ? line.service_name : t('orders.service.label', { id: line.service })}</div>
                  <LinePeriodPicker
                    testId="order-service-period"
                    start={line.start_at}
                    end={line.end_at}
                    startLocked={periodLocked}
                    endLocked={periodLocked}
                    onChange={(edge, moment) => change(row, servicePeriodEdit(line, edge, moment))}
                  />
                  {addresses.delivery ? address('delivery_address') : null}
                  {addresses.back ? address('back_delivery_address') : null}
                </Space>
              );
            },
          },
          {
            key: 'tariff',
            title: t('orders.tarif.title'),
            render: (_, row) => (
              <Space direction="vertical" size={4}>
                <ServiceTariffSelect line={row.line} disabled={disabled} onChange={(changes) => change(row, changes)} />
                <Space size={4}>
                <AmountInput
                  style={{ width: 110 }}
                  data-testid="order-service-price"
                  disabled={disabled}
                  value={row.line.tarif_price}
                  onChange={(text) => change(row, { tarif_price: text, tarif: null })}
                />
                {row.line.one_time_payment ? (
                  <Typography.Text type="secondary"> {t('common.one_time')}</Typography.Text>
                ) : (
                  <DurationInput
                    style={{ width: 110, marginLeft: 4 }}
                    placeholder={t('orders.tarif.duration')}
                    disabled={disabled}
                    value={row.line.tarif_duration}
                    onChange={(text) => change(row, { tarif_duration: text, tarif: null })}
                  />
                )}
                </Space>
              </Space>
            ),
          },
          {
            key: 'worker',
            title: t('orders.service.worker'),
            render: (_, row) => (
              <Select<number | null>
                size="small"
                style={{ width: 160 }}
                data-testid="order-service-worker"
                status={showInvalid && serviceIncomplete(row.line) ? 'error' : undefined}
                disabled={disabled}
                value={row.line.worker}
                options={workers}
                showSearch
                optionFilterProp="label"
                onChange={(worker) => change(row, { worker })}
              />
            ),
          },
          {
            key: 'info',
            title: t('orders.service.info'),
            render: (_, row) => (
              <Input size="small" disabled={disabled} value={row.line.info ?? ''} maxLength={2000} onChange={(event) => change(row, { info: event.target.value })} />
            ),
          },
          {
            key: 'credited',
            title: t('orders.service.settings'),
            render: (_, row) => (
              <Select<number | null>
                size="small"
                allowClear
                style={{ width: 160 }}
                disabled={disabled}
                value={row.line.request_inventory ?? null}
                options={credited}
                onChange={(value) => change(row, { request_inventory: value ?? null })}
              />
            ),
          },
          {
            key: 'price',
            title: t('orders.inventories.price'),
            align: 'right',
            render: (_, { key }) => <span data-testid="order-service-amount"><LinePrice prices={prices} lineKey={key} service /></span>,
          },
          {
            key: 'remove',
            width: 48,
            render: (_, { key, line }) => (
              <Popconfirm title={t('common.confirm.delete')} disabled={disabled} onConfirm={() => (line.id != null ? onRemove(line.id) : onRemoveNew(key))}>
                <Button size="small" danger type="text" disabled={disabled} data-testid="order-service-remove">✕</Button>
              </Popconfirm>
            ),
          },
        ]}
      />
    </Card>
  );
}
