import { Checkbox, DatePicker, Form, Input, InputNumber } from 'antd';
import { dayFieldProps } from '../../../services/core/dates/dayField';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { useTranslation } from 'react-i18next';

/** The tenant's extra fields of a kind of record, stored under `extra`. */
export function CustomFieldInputs({ fields }: { fields: CustomFieldDefinition[] }) {
  const { t } = useTranslation();
  return (
    <>
      {fields.map((field) => {
        const rules = field.required ? [{ required: true, message: t('common.required') }] : [];
        const name = ['extra', field.name];
        if (field.type === 'boolean')
          return (
            <Form.Item key={field.name} name={name} valuePropName="checked" rules={rules}>
              <Checkbox>{field.label}</Checkbox>
            </Form.Item>
          );
        if (field.type === 'date')
          // A day in the picker's own pattern: the engine's native date input follows the machine's locale.
          return (
            <Form.Item key={field.name} name={name} label={field.label} rules={rules} {...dayFieldProps}>
              <DatePicker format="DD.MM.YYYY" style={{ width: '100%' }} />
            </Form.Item>
          );
        return (
          <Form.Item key={field.name} name={name} label={field.label} rules={rules}>
            {field.type === 'integer' || field.type === 'decimal' ? <InputNumber style={{ width: '100%' }} /> : <Input type="text" />}
          </Form.Item>
        );
      })}
    </>
  );
}
