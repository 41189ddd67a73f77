import { Checkbox, Form, Input, Modal, Switch } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { catalog } from '../../services/catalogServices';
import type { Tariff } from '../../types/Tariff';
import { ALL_WEEKDAYS, hasAllWeekdays } from '../../utils/tariffOrder';
import { PeriodPicker } from '../forms/PeriodPicker';
import type { TariffOwner } from './TariffsTab';
import { validatedValues } from '../../../shared/utils/validatedValues';

interface Values {
  name: string;
  price: string;
  time_period?: number | null;
  all_days: boolean;
  weekdays: number[];
}

/** New or changed tariff: name, price, period (rent only) and the weekdays it is valid on. */
export function TariffDialog({ tariff, owner, onClose }: { tariff: Tariff | null; owner: TariffOwner; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [form] = Form.useForm<Values>();
  const [saving, setSaving] = useState(false);
  const allDays = Form.useWatch('all_days', form);
  // Switching "all days" off brings back the days the tariff had (none for a new one).
  const ownDays = useRef<number[]>(tariff?.weekdays && !hasAllWeekdays(tariff.weekdays) ? tariff.weekdays : []);
  useEffect(() => {
    form.setFieldsValue({
      name: tariff?.name ?? '',
      price: tariff ? String(tariff.price) : '',
      time_period: tariff?.time_period ?? null,
      all_days: tariff ? hasAllWeekdays(tariff.weekdays) || !tariff.weekdays : true,
      weekdays: tariff?.weekdays ?? ALL_WEEKDAYS,
    });
  }, [tariff, form]);
  const onAllDays = (on: boolean) => form.setFieldsValue({ weekdays: on ? ALL_WEEKDAYS : ownDays.current });

  const submit = async () => {
    const values = await validatedValues(form);
    if (!values) return;
    setSaving(true);
    try {
      const body: Partial<Tariff> = {
        name: values.name.trim(),
        price: values.price.replace(/\s/g, '').replace(',', '.'),
        ...(owner.saleable ? {} : { time_period: values.time_period ?? null }),
        all_days: values.all_days,
        weekdays: values.all_days ? ALL_WEEKDAYS : values.weekdays,
      };
      if (tariff) await catalog().tariffs.patch(tariff.id, body);
      else await catalog().tariffs.post({ ...body, ...(owner.kind === 'group' ? { inventory_group: owner.id } : { inventory: owner.id }) });
      onClose(true);
    } catch {
      // Shown by the API client; the dialog keeps the input.
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal open title={tariff ? t('catalog.tariff.edit_title') : t('catalog.tariff.new_title')} onOk={() => void submit()} confirmLoading={saving} onCancel={() => onClose(false)} cancelText={t('catalog.actions.cancel')} okText={t('common.save')}>
      <Form form={form} layout="vertical" data-testid="tariff-dialog">
        <Form.Item name="name" label={t('catalog.tariff.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input data-testid="tariff-dialog-name" />
        </Form.Item>
        <Form.Item name="price" label={t('catalog.tariff.price')} rules={[{ required: true, message: t('common.required') }, { pattern: /^\s*\d[\d\s]*([.,]\d{1,2})?\s*$/, message: t('catalog.tariff.bad_price') }]}>
          <Input inputMode="decimal" data-testid="tariff-dialog-price" />
        </Form.Item>
        {!owner.saleable && (
          <Form.Item name="time_period" label={t('catalog.tariff.period')} rules={[{ required: true, message: t('common.required') }]}>
            <PeriodPicker />
          </Form.Item>
        )}
        <Form.Item name="all_days" label={t('catalog.weekdays.all')} extra={t('catalog.weekdays.all_hint')} valuePropName="checked">
          <Switch onChange={onAllDays} />
        </Form.Item>
        {!allDays && (
          <Form.Item name="weekdays" label={t('catalog.weekdays.pick')} rules={[{ required: true, type: 'array', min: 1, message: t('common.required') }]}>
            <Checkbox.Group options={ALL_WEEKDAYS.map((day) => ({ value: day, label: t(`catalog.weekdays.short.${day}`) }))} onChange={(days) => (ownDays.current = days as number[])} />
          </Form.Item>
        )}
      </Form>
    </Modal>
  );
}
