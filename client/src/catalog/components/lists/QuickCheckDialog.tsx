import { Form, Modal, Select } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { Inventory } from '../../types/Inventory';
import { validatedValues } from '../../../shared/utils/validatedValues';

/** Sets a unit's condition at once, outside the inspection history. */
export function QuickCheckDialog({ unit, onClose }: { unit: Inventory; onClose(): void }) {
  const { t } = useTranslation();
  const { states } = useCatalogLookups();
  const [form] = Form.useForm<{ state: number }>();
  const [saving, setSaving] = useState(false);
  const submit = async () => {
    const values = await validatedValues(form);
    if (!values) return;
    const { state } = values;
    setSaving(true);
    try {
      await catalog().inventories.patch(unit.id, { state });
      onClose();
    } catch {
      // Shown by the API client.
    } finally {
      setSaving(false);
    }
  };
  return (
    <Modal open title={t('catalog.quick_check.title')} onOk={() => void submit()} confirmLoading={saving} onCancel={onClose} okText={t('common.save')} cancelText={t('catalog.actions.cancel')}>
      <p>{t('catalog.quick_check.hint')}</p>
      <Form form={form} layout="vertical" initialValues={{ state: unit.state ?? undefined }}>
        <Form.Item name="state" label={t('catalog.columns.state')} rules={[{ required: true, message: t('common.required') }]}>
          <Select options={states.map((state) => ({ value: state.id, label: state.name }))} />
        </Form.Item>
      </Form>
    </Modal>
  );
}
