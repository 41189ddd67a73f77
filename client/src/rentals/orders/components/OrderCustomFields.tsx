import { Button, Card, Drawer, Form, Typography } from 'antd';
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { CustomFieldInputs } from '../../../clients/components/CustomFieldInputs';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';

interface ExtraFormProps {
  fields: CustomFieldDefinition[];
  extra: Record<string, unknown>;
  disabled?: boolean;
  /** Fields to mark as failed at once. */
  showErrors?: boolean;
  onChange(extra: Record<string, unknown>): void;
}

/** Custom field inputs bound to the order form's `extra` (values of other keys are kept). */
function ExtraForm({ fields, extra, disabled, showErrors, onChange }: ExtraFormProps) {
  const [form] = Form.useForm();
  useEffect(() => {
    form.setFieldsValue({ extra: Object.fromEntries(fields.map((field) => [field.name, extra[field.name] ?? null])) });
  }, [form, fields, extra]);
  useEffect(() => {
    if (showErrors) void form.validateFields().catch(() => undefined);
  }, [form, showErrors]);
  return (
    <Form form={form} layout="vertical" disabled={disabled} onValuesChange={(_, all: { extra?: Record<string, unknown> }) => onChange({ ...extra, ...all.extra })}>
      <CustomFieldInputs fields={fields} />
    </Form>
  );
}

export interface OrderCustomFieldsProps {
  fields: CustomFieldDefinition[];
  extra: Record<string, unknown>;
  disabled: boolean;
  onChange(extra: Record<string, unknown>): void;
}

/** The tenant's custom order fields in the editor. */
export function OrderCustomFields({ fields, extra, disabled, onChange }: OrderCustomFieldsProps) {
  const { t } = useTranslation();
  if (!fields.length) return null;
  return (
    <Card size="small" title={t('orders.extra.title')} data-testid="order-custom-fields">
      <ExtraForm fields={fields} extra={extra} disabled={disabled} onChange={onChange} />
    </Card>
  );
}

export interface CustomFieldsSheetProps {
  failed: CustomFieldDefinition[];
  extra: Record<string, unknown>;
  saving: boolean;
  onChange(extra: Record<string, unknown>): void;
  onSave(): void;
  onClose(): void;
}

/** The side sheet a refused save opens: the failed custom fields, to fill in and save again. */
export function CustomFieldsSheet({ failed, extra, saving, onChange, onSave, onClose }: CustomFieldsSheetProps) {
  const { t } = useTranslation();
  return (
    <Drawer
      open={failed.length > 0}
      title={t('orders.extra.failed_title')}
      onClose={onClose}
      width={360}
      footer={<Button type="primary" block loading={saving} onClick={onSave} data-testid="order-custom-fields-save">{t('common.save')}</Button>}
    >
      <div data-testid="order-custom-fields-sheet">
        <Typography.Paragraph type="secondary">{t('errors.all_inputs')}</Typography.Paragraph>
        {failed.length ? <ExtraForm fields={failed} extra={extra} showErrors onChange={onChange} /> : null}
      </div>
    </Drawer>
  );
}
