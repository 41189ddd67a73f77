import { Card, Form, Select, Switch } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import type { TimePeriod } from '../../../catalog';
import { durationSeconds } from '../../../catalog/utils/duration';
import type { Order } from '../types/Order';
import type { OrderFields } from '../types/OrderForm';
import { PeriodMomentField } from './linePeriod/PeriodMomentField';
import { RentalTypeSwitch } from './linePeriod/RentalTypeSwitch';

type PointRecord = { id: number | string; name?: string; deleted?: boolean };

/** Start, end, rental type, rental points, default period and autorenewal of the order. */
export function PeriodPanel({ order, fields, flexOrder, disabled, onChange, onAutorenewal, onDefaultPeriod, onFlexOrder, extra }: {
  order: Pick<Order, 'rent_fact_start' | 'rent_fact_end'>;
  fields: OrderFields;
  flexOrder: boolean;
  disabled: boolean;
  onFlexOrder(flex: boolean): void;
  onChange(changes: Partial<OrderFields>): void;
  onAutorenewal(on: boolean): void;
  onDefaultPeriod(periodId: number | null, seconds: number): void;
  /** Shown in the panel's header (the duration badge). */
  extra?: ReactNode;
}) {
  const { t } = useTranslation();
  const { settings, constants } = useAppContext();
  const points = ((constants?.RENTAL_POINTS ?? []) as PointRecord[]).filter((point) => !point.deleted || Number(point.id) === fields.rental_point);
  const pointOptions = points.map((point) => ({ value: Number(point.id), label: point.name ?? `#${point.id}` }));
  // Autorenewal moves the end by itself until the order has come back.
  const endLocked = fields.autorenewal && !order.rent_fact_end;
  const typeShown = !!settings?.order_flex && !settings?.single_issue && !settings?.single_recievement;
  const periods = (constants?.TARIF_TIME_PERIODS ?? []) as unknown as TimePeriod[];
  return (
    <Card size="small" title={t('orders.main.period')} extra={extra} data-testid="order-period">
      <Form layout="vertical" disabled={disabled}>
        <div className="order-period-row">
          <PeriodMomentField
            label={t('orders.main.rent_start')}
            testId="order-rent-start"
            plan={fields.rent_start}
            fact={order.rent_fact_start}
            locked={false}
            onChange={(moment) => onChange({ rent_start: moment })}
          />
          <PeriodMomentField
            label={t('orders.main.rent_end')}
            testId="order-rent-end"
            plan={fields.rent_end}
            fact={order.rent_fact_end}
            locked={endLocked}
            onChange={(moment) => onChange({ rent_end: moment })}
          />
        </div>
        {typeShown ? (
          <Form.Item>
            <RentalTypeSwitch flex={flexOrder} disabled={disabled} onChange={onFlexOrder} />
          </Form.Item>
        ) : null}
        <Form.Item label={t('orders.main.rental_point')} required>
          <Select
            data-testid="order-rental-point"
            value={fields.rental_point}
            options={pointOptions}
            onChange={(value: number) => onChange({ rental_point: value })}
          />
        </Form.Item>
        {settings?.order_rental_point_return ? (
          <Form.Item label={t('orders.main.rental_point_return')}>
            <Select allowClear value={fields.rental_point_return} options={pointOptions} onChange={(value: number | undefined) => onChange({ rental_point_return: value ?? null })} />
          </Form.Item>
        ) : null}
        {settings?.order_period ? (
          <Form.Item label={t('orders.selects.rent_period')}>
            <Select
              allowClear
              data-testid="order-default-period"
              value={fields.default_tarif_period}
              options={periods.filter((period) => !period.deleted).map((period) => ({ value: Number(period.id), label: period.name }))}
              onChange={(value?: number) => {
                const period = periods.find((candidate) => Number(candidate.id) === value);
                onDefaultPeriod(value ?? null, durationSeconds(period?.time));
              }}
            />
          </Form.Item>
        ) : null}
        {settings?.order_autorenewal ? (
          <Form.Item label={t('common.label.autorenewal_desc')}>
            <Switch checked={fields.autorenewal} onChange={onAutorenewal} />
          </Form.Item>
        ) : null}
      </Form>
    </Card>
  );
}
