import { Card, DatePicker, Form, Select, Switch } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import type { TimePeriod } from '../../../catalog';
import { durationSeconds } from '../../../catalog/utils/duration';
import type { OrderFields } from '../types/OrderForm';
import { fromPickerValue, toPickerValue } from '../utils/localMoments';

const FORMAT = 'DD-MM-YYYY HH:mm';

type PointRecord = { id: number | string; name?: string; deleted?: boolean };

/** Start, end, rental points and autorenewal of the order. */
export function PeriodPanel({ fields, disabled, onChange, onAutorenewal, onDefaultPeriod, extra }: {
  fields: OrderFields;
  disabled: boolean;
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
  const endLocked = fields.autorenewal;
  const periods = (constants?.TARIF_TIME_PERIODS ?? []) as unknown as TimePeriod[];
  return (
    <Card size="small" title={t('orders.main.period')} extra={extra} data-testid="order-period">
      <Form layout="vertical" disabled={disabled}>
        <div className="order-period-row">
          <Form.Item label={t('orders.main.rent_start')} required>
            <DatePicker
              data-testid="order-rent-start"
              showTime={{ minuteStep: 5, format: 'HH:mm' }}
              format={FORMAT}
              value={toPickerValue(fields.rent_start)}
              onChange={(value) => onChange({ rent_start: fromPickerValue(value) })}
            />
          </Form.Item>
          <Form.Item label={t('orders.main.rent_end')} required>
            <DatePicker
              data-testid="order-rent-end"
              showTime={{ minuteStep: 5, format: 'HH:mm' }}
              format={FORMAT}
              disabled={endLocked}
              value={toPickerValue(fields.rent_end)}
              onChange={(value) => onChange({ rent_end: fromPickerValue(value) })}
            />
          </Form.Item>
        </div>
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
