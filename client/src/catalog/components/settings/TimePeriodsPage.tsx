import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, Checkbox, Form, Input, InputNumber, Modal, Space, Switch, Table } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePeriodLength } from '../../hooks/usePeriodLabel';
import { catalog } from '../../services/catalogServices';
import type { TimePeriod } from '../../types/Tariff';
import { durationSeconds, joinDuration, splitDuration } from '../../utils/duration';
import { ALL_WEEKDAYS, hasAllWeekdays } from '../../utils/tariffOrder';
import { confirmAction } from '../lists/ArchiveReasonDialog';
import '../../catalog.css';
import { validatedValues } from '../../../shared/utils/validatedValues';

/** The tenant's rental periods. */
export default function TimePeriodsPage() {
  const { t } = useTranslation();
  const length = usePeriodLength();
  const [periods, setPeriods] = useState<TimePeriod[]>([]);
  const [editing, setEditing] = useState<TimePeriod | 'new' | null>(null);
  const load = useCallback(() => catalog().timePeriods.all().then((list) => setPeriods(list.filter((period) => !period.deleted)), () => undefined), []);
  useEffect(() => void load(), [load]);
  const remove = async (period: TimePeriod) => {
    if (!(await confirmAction(t('catalog.delete.confirm_item', { item: t('catalog.period.item') }), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().timePeriods.delete(period.id);
    void load();
  };
  const days = (weekdays?: number[]) => (!weekdays?.length || hasAllWeekdays(weekdays) ? t('catalog.weekdays.all') : weekdays.map((day) => t(`catalog.weekdays.long.${day}`)).join(', '));
  return (
    <Card title={t('catalog.period.title')} extra={<Button type="primary" icon={<PlusOutlined />} onClick={() => setEditing('new')} data-testid="period-add">{t('catalog.actions.add')}</Button>} data-testid="periods-page">
      <Table<TimePeriod>
        rowKey="id"
        dataSource={periods}
        pagination={false}
        columns={[
          { key: 'name', title: t('catalog.period.name'), dataIndex: 'name' },
          { key: 'time', title: t('catalog.period.length'), render: (_, period) => length(period.time) },
          { key: 'days', title: t('catalog.period.days'), render: (_, period) => days(period.weekdays) },
          {
            key: 'actions',
            render: (_, period) => (
              <Space>
                <Button size="small" onClick={() => setEditing(period)}>{t('catalog.actions.edit')}</Button>
                <Button size="small" danger onClick={() => void remove(period)}>{t('catalog.actions.delete')}</Button>
              </Space>
            ),
          },
        ]}
      />
      {editing && <PeriodDialog period={editing === 'new' ? null : editing} onClose={(saved) => (setEditing(null), saved && void load())} />}
    </Card>
  );
}

function PeriodDialog({ period, onClose }: { period: TimePeriod | null; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [form] = Form.useForm();
  const allDays = Form.useWatch('all_days', form);
  const initial = { name: period?.name ?? '', ...splitDuration(period ? durationSeconds(period.time) : 86400), all_days: !period?.weekdays?.length || hasAllWeekdays(period.weekdays), weekdays: period?.weekdays ?? [] };
  const submit = async () => {
    const valid = await validatedValues(form);
    if (!valid) return;
    const { all_days: all, days, hours, minutes, ...values } = valid;
    const body = { ...values, time: joinDuration({ days, hours, minutes }), weekdays: all ? ALL_WEEKDAYS : values.weekdays };
    try {
      if (period) await catalog().timePeriods.patch(period.id, body, { params: { skip_error_handling: true } });
      else await catalog().timePeriods.post(body, { params: { skip_error_handling: true } });
      onClose(true);
    } catch {
      Modal.error({ title: t('catalog.error.title'), content: t('catalog.period.save_failed') });
    }
  };
  return (
    <Modal open title={period ? t('catalog.period.edit_title') : t('catalog.period.new_title')} onOk={() => void submit()} onCancel={() => onClose(false)} okText={t('common.save')} cancelText={t('catalog.actions.cancel')}>
      <Form form={form} layout="vertical" initialValues={initial}>
        <Form.Item name="name" label={t('catalog.period.name')} rules={[{ required: true, whitespace: true, message: t('catalog.period.name_required') }]}>
          <Input data-testid="period-name" />
        </Form.Item>
        <Space>
          <Form.Item name="days" label={t('catalog.period.days_count')}>
            <InputNumber min={0} max={1999} precision={0} />
          </Form.Item>
          <Form.Item name="hours" label={t('catalog.period.hours')}>
            <InputNumber min={0} max={23} precision={0} />
          </Form.Item>
          <Form.Item name="minutes" label={t('catalog.period.minutes')}>
            <InputNumber min={0} max={59} precision={0} />
          </Form.Item>
        </Space>
        <Form.Item name="all_days" label={t('catalog.weekdays.all')} valuePropName="checked">
          <Switch />
        </Form.Item>
        {!allDays && (
          <Form.Item name="weekdays" label={t('catalog.weekdays.optional')}>
            <Checkbox.Group options={ALL_WEEKDAYS.map((day) => ({ value: day, label: t(`catalog.weekdays.short.${day}`) }))} />
          </Form.Item>
        )}
      </Form>
    </Modal>
  );
}
