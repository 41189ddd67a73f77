import { Alert, DatePicker, Form, InputNumber, Modal, Radio, Select, Space, Switch, Typography } from 'antd';
import type { Dayjs } from 'dayjs';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Inventory, TimePeriod } from '../../catalog';
import { useAppContext } from '../../app/context/AppContext';
import { errorBody } from '../../services/core/api/utils/errorBody';
import { formatMoney } from '../../services/core/formats';
import { durationSeconds, durationText } from '../../catalog/utils/duration';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { clientServices } from '../services/clientServices';
import { LINK_BOOK, LINK_RENT_OUT, lineTariff, linkFailureText, pickedMoment, pickerNow, vehicleLinkProblem, type VehicleLinkInput } from '../utils/vehicleLink';

interface LinkVehicleDialogProps {
  open: boolean;
  clientId: number;
  onClose(): void;
  onLinked(): void;
}

interface DialogValues {
  status: VehicleLinkInput['status'];
  inventory?: number;
  start?: Dayjs | null;
  end?: Dayjs | null;
  autorenewal: boolean;
  manual: boolean;
  tarif?: number;
  price?: number | null;
  period?: number;
}

const SEARCH_DELAY_MS = 400;

const unitLabel = (unit: Inventory) => [unit.name, unit.car?.number || unit.unique_id].filter(Boolean).join(' · ');

/** Books or hands a free unit to the client: an order with one rental line of it. */
export function LinkVehicleDialog({ open, clientId, onClose, onLinked }: LinkVehicleDialogProps) {
  const { t } = useTranslation();
  const { constants } = useAppContext();
  const [form] = Form.useForm<DialogValues>();
  const [search, setSearch] = useState('');
  const typed = useDebouncedValue(search, SEARCH_DELAY_MS);
  const [units, setUnits] = useState<Inventory[]>([]);
  const [problem, setProblem] = useState('');
  const [saving, setSaving] = useState(false);
  const periods = useMemo(() => ((constants?.TARIF_TIME_PERIODS ?? []) as unknown as TimePeriod[]).filter((period) => !period.deleted), [constants]);

  const inventory = Form.useWatch('inventory', form);
  const autorenewal = Form.useWatch('autorenewal', form);
  const manual = Form.useWatch('manual', form) ?? true;
  const unit = units.find((candidate) => candidate.id === inventory);

  useEffect(() => {
    if (!open) return;
    form.resetFields();
    const now = pickerNow();
    form.setFieldsValue({ status: LINK_BOOK, start: now, end: now.add(1, 'day'), autorenewal: false, manual: true });
    setProblem('');
    setSearch('');
  }, [open, form]);

  useEffect(() => {
    if (!open) return;
    let current = true;
    clientServices().vehicleLink.freeUnits(typed).then((found) => current && setUnits((shown) => keepChosen(found, shown, form.getFieldValue('inventory'))), () => undefined);
    return () => {
      current = false;
    };
  }, [open, typed, form]);

  const submit = async () => {
    if (saving) return;
    const values = form.getFieldsValue(true) as DialogValues;
    const period = periods.find((candidate) => candidate.id === values.period);
    const input: VehicleLinkInput = {
      status: values.status,
      inventory: values.inventory,
      start: pickedMoment(values.start),
      end: values.autorenewal ? null : pickedMoment(values.end),
      autorenewal: !!values.autorenewal,
      manual: values.manual,
      tarif: values.tarif,
      price: values.price,
      duration: period ? durationText(durationSeconds(period.time)) : null,
    };
    const found = vehicleLinkProblem(input);
    if (found) {
      setProblem(t(`clients.vehicle.${found}`));
      return;
    }
    const chosen = unit?.tarifs?.find((tariff) => tariff.id === values.tarif);
    setProblem('');
    setSaving(true);
    try {
      await clientServices().vehicleLink.link(input, clientId, { rental_point: unit?.rental_point ?? null }, input.manual || !chosen ? undefined : lineTariff(chosen, periods));
      onLinked();
      onClose();
    } catch (error) {
      setProblem(linkFailureText(errorBody(error)) ?? t('clients.vehicle.failed'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open={open}
      title={t('clients.vehicle.title')}
      onCancel={onClose}
      onOk={() => void submit()}
      okText={t('clients.vehicle.link')}
      cancelText={t('clients.actions.cancel')}
      okButtonProps={{ loading: saving, 'data-testid': 'vehicle-link-submit' }}
      destroyOnClose
    >
      <Typography.Paragraph type="secondary">{t('clients.vehicle.description')}</Typography.Paragraph>
      {problem && <Alert type="error" showIcon message={problem} style={{ marginBottom: 12 }} data-testid="vehicle-link-error" />}
      <Form form={form} layout="vertical" disabled={saving} onValuesChange={() => setProblem('')}>
        <Form.Item name="status" label={t('clients.vehicle.status')}>
          <Radio.Group
            optionType="button"
            options={[
              { value: LINK_BOOK, label: t('clients.vehicle.book') },
              { value: LINK_RENT_OUT, label: t('clients.vehicle.rent_out') },
            ]}
          />
        </Form.Item>
        <Form.Item name="inventory" label={t('clients.vehicle.inventory')} required>
          <Select
            showSearch
            filterOption={false}
            onSearch={setSearch}
            onChange={() => form.setFieldValue('tarif', undefined)}
            options={units.map((candidate) => ({ value: candidate.id, label: unitLabel(candidate) }))}
            data-testid="vehicle-link-unit"
          />
        </Form.Item>
        <Form.Item name="start" label={t('clients.vehicle.start')} required>
          <DatePicker showTime format="DD.MM.YYYY HH:mm" style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item name="end" label={t('clients.vehicle.end')}>
          <DatePicker showTime format="DD.MM.YYYY HH:mm" style={{ width: '100%' }} disabled={!!autorenewal} />
        </Form.Item>
        <Space size="large" wrap>
          <Form.Item name="autorenewal" label={t('clients.vehicle.autorenewal')} valuePropName="checked">
            <Switch onChange={(on) => on && form.setFieldValue('end', null)} />
          </Form.Item>
          <Form.Item name="manual" label={t('clients.vehicle.manual')} valuePropName="checked">
            <Switch />
          </Form.Item>
        </Space>
        {manual ? (
          <>
            <Form.Item name="price" label={t('clients.vehicle.price')} required>
              <InputNumber min={0} style={{ width: '100%' }} data-testid="vehicle-link-price" />
            </Form.Item>
            <Form.Item name="period" label={t('clients.vehicle.duration')} required>
              <Select options={periods.map((period) => ({ value: period.id, label: period.name }))} />
            </Form.Item>
          </>
        ) : (
          <Form.Item name="tarif" label={t('clients.vehicle.tarif')} required>
            <Select options={(unit?.tarifs ?? []).map((tariff) => ({ value: tariff.id, label: `${tariff.name} · ${formatMoney(tariff.price)}` }))} />
          </Form.Item>
        )}
      </Form>
    </Modal>
  );
}

/** A new search keeps the chosen unit among the options, so its name stays shown. */
function keepChosen(found: Inventory[], shown: Inventory[], chosen: unknown): Inventory[] {
  const kept = shown.find((unit) => unit.id === chosen);
  return kept && !found.some((unit) => unit.id === kept.id) ? [kept, ...found] : found;
}
