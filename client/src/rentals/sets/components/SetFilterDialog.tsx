import { Form, Input, Modal, Select, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import type { SetFilter } from '../services/OrderSets';

/** One filter per requested set, from the unit custom fields marked as filters. */
export function SetFilterDialog({ count, fields, title, onSubmit, onClose }: {
  count: number;
  fields: CustomFieldDefinition[];
  title: string;
  onSubmit(filters: SetFilter[]): Promise<void>;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const [values, setValues] = useState<Record<string, unknown>[]>(() => Array.from({ length: count }, () => ({})));
  const [busy, setBusy] = useState(false);
  const set = (index: number, name: string, value: unknown) =>
    setValues((all) => all.map((entry, i) => (i === index ? { ...entry, [name]: value } : entry)));
  const submit = async () => {
    setBusy(true);
    try {
      const filters = values.map((entry) => ({
        count: 1,
        filter: Object.fromEntries(Object.entries(entry).filter(([, value]) => value !== undefined && value !== null && value !== '')),
      }));
      await onSubmit(filters);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal open title={`${title} · ${t('orders.inventories.set_filters')}`} onCancel={onClose} onOk={() => void submit().catch(() => undefined)} confirmLoading={busy} okText={t('common.add')} data-testid="set-filters-dialog">
      {values.map((entry, index) => (
        <div key={index}>
          <Typography.Text strong>{t('orders.inventories.set_number', { number: index + 1 })}</Typography.Text>
          <Form layout="vertical">
            {fields.map((field) => (
              <Form.Item key={field.name} label={field.label} style={{ marginBottom: 8 }}>
                {Array.isArray(field.options) && field.options.length ? (
                  <Select allowClear value={entry[field.name] as string | undefined} onChange={(value) => set(index, field.name, value)} options={field.options.map((option) => ({ value: String(option), label: String(option) }))} />
                ) : (
                  <Input value={(entry[field.name] as string | undefined) ?? ''} onChange={(event) => set(index, field.name, event.target.value)} />
                )}
              </Form.Item>
            ))}
          </Form>
        </div>
      ))}
    </Modal>
  );
}
