import { DatePicker, Form, Input, InputNumber, Switch } from 'antd';
import dayjs from 'dayjs';
import type { CustomFieldDefinition } from '../../services/core/settings/types/settingsTypes';
import { dayFieldProps } from '../../services/core/dates/dayField';

function input(field: CustomFieldDefinition) {
  switch (field.type) {
    case 'integer':
      return <InputNumber precision={0} style={{ width: '100%' }} />;
    case 'decimal':
      return <InputNumber style={{ width: '100%' }} />;
    case 'html':
      return <Input.TextArea autoSize={{ minRows: 2 }} />;
    case 'color':
      return <Input type="color" style={{ width: 80 }} />;
    default:
      return <Input />;
  }
}

/** The tenant's custom fields of clients, stored in the record's `extra`. */
export function CustomFieldInputs({ fields }: { fields: CustomFieldDefinition[] }) {
  return (
    <>
      {fields.map((field) => {
        const common = { key: field.name, name: ['extra', field.name], label: field.label || field.name, rules: field.required ? [{ required: true }] : [] };
        if (field.type === 'boolean') return <Form.Item {...common} valuePropName="checked"><Switch /></Form.Item>;
        if (field.type === 'date' || field.type === 'datetime') {
          const withTime = field.type === 'datetime';
          return (
            <Form.Item
              {...common}
              {...(withTime
                ? { getValueProps: (value: unknown) => ({ value: value ? dayjs(value as string) : null }), normalize: (value: dayjs.Dayjs | null) => (value ? value.toISOString() : null) }
                : dayFieldProps)}
            >
              <DatePicker showTime={withTime} format={withTime ? 'DD.MM.YYYY HH:mm' : 'DD.MM.YYYY'} style={{ width: '100%' }} />
            </Form.Item>
          );
        }
        return <Form.Item {...common}>{input(field)}</Form.Item>;
      })}
    </>
  );
}
