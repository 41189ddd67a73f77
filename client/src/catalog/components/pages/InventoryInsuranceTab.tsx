import { Alert, Button, Card, DatePicker, Form, Input, Select, Space, Spin } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import { toast } from '../../../shared/services/toast';
import { catalog } from '../../services/catalogServices';
import type { Insurance, InsuranceType } from '../../types/Insurance';
import { dayStartIso, insuranceValid, parseAmount } from '../../utils/insuranceRules';
import { confirmAction } from '../lists/ArchiveReasonDialog';

const DAY = 'YYYY-MM-DD';
const TYPES: InsuranceType[] = ['CASCO', 'OGPO'];

interface Fields {
  type: InsuranceType;
  company: string;
  number: string;
  amount: string;
  start_at: Dayjs;
  end_at: Dayjs;
}

const asFields = (insurance: Insurance): Fields => ({
  ...insurance,
  start_at: toLocalZone(insurance.start_at),
  end_at: toLocalZone(insurance.end_at),
});

/** A vehicle's insurance policy: its state, and the whole record saved or deleted at once. */
export default function InventoryInsuranceTab() {
  const { t } = useTranslation();
  const unitId = Number(useParams().inventoryId);
  const [form] = Form.useForm<Fields>();
  const [policy, setPolicy] = useState<Insurance | null | undefined>(undefined);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    catalog().insurance.get(unitId).then(
      (found) => {
        setPolicy(found);
        if (found) form.setFieldsValue(asFields(found));
      },
      () => setPolicy(null),
    );
  }, [unitId, form]);

  const save = async (fields: Fields) => {
    const amount = parseAmount(fields.amount);
    if (amount === null) return;
    setSaving(true);
    try {
      const body: Insurance = { type: fields.type, company: fields.company.trim(), number: fields.number.trim(), amount, start_at: dayStartIso(fields.start_at.format(DAY)), end_at: dayStartIso(fields.end_at.format(DAY)) };
      setPolicy(await catalog().insurance.save(unitId, body));
      toast.success(t('catalog.saved'));
    } catch {
      // Field errors are shown by the shared error handling; what was typed stays in the form.
    } finally {
      setSaving(false);
    }
  };

  const remove = async () => {
    if (!(await confirmAction(t('catalog.insurance.delete_confirm'), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().insurance.delete(unitId);
    setPolicy(null);
    form.resetFields();
  };

  if (policy === undefined) return <Spin />;
  return (
    <Card data-testid="insurance-tab">
      {policy ? (
        <Alert type={insuranceValid(policy.end_at) ? 'success' : 'error'} message={t(insuranceValid(policy.end_at) ? 'catalog.insurance.valid' : 'catalog.insurance.expired')} style={{ marginBottom: 12 }} />
      ) : (
        <Alert type="info" message={t('catalog.insurance.none')} style={{ marginBottom: 12 }} />
      )}
      <Form form={form} layout="vertical" onFinish={(fields) => void save(fields)} style={{ maxWidth: 480 }}>
        <Form.Item name="type" label={t('catalog.insurance.type')} rules={[{ required: true, message: t('errors.required') }]}>
          <Select options={TYPES.map((type) => ({ value: type, label: type }))} />
        </Form.Item>
        <Form.Item name="company" label={t('catalog.insurance.company')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
          <Input />
        </Form.Item>
        <Form.Item name="number" label={t('catalog.insurance.number')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
          <Input />
        </Form.Item>
        <Form.Item
          name="amount"
          label={t('catalog.insurance.amount')}
          rules={[
            { required: true, message: t('errors.required') },
            { validator: async (_rule, value) => (value === undefined || value === '' || parseAmount(value) !== null ? undefined : Promise.reject(new Error(t('catalog.insurance.invalid_amount')))) },
          ]}
        >
          <Input inputMode="decimal" />
        </Form.Item>
        <Space wrap>
          <Form.Item name="start_at" label={t('catalog.insurance.start_at')} rules={[{ required: true, message: t('errors.required') }]}>
            <DatePicker format="DD.MM.YYYY" />
          </Form.Item>
          <Form.Item
            name="end_at"
            label={t('catalog.insurance.end_at')}
            dependencies={['start_at']}
            rules={[
              { required: true, message: t('errors.required') },
              ({ getFieldValue }) => ({
                validator: async (_rule, value?: Dayjs) => {
                  const start: Dayjs | undefined = getFieldValue('start_at');
                  if (value && start && dayjs(value.format(DAY)).isBefore(dayjs(start.format(DAY)))) throw new Error(t('catalog.insurance.end_before_start'));
                },
              }),
            ]}
          >
            <DatePicker format="DD.MM.YYYY" />
          </Form.Item>
        </Space>
        <Space>
          <Button type="primary" htmlType="submit" loading={saving} data-testid="insurance-save">
            {t('common.save')}
          </Button>
          {policy && (
            <Button danger onClick={() => void remove()}>
              {t('catalog.actions.delete')}
            </Button>
          )}
        </Space>
      </Form>
    </Card>
  );
}
