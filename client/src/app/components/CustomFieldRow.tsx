import { HolderOutlined } from '@ant-design/icons';
import { useSortable } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { Button, Checkbox, Input, Select, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import type { CustomFieldDefinition } from '../../services/core/settings/types/settingsTypes';

const TYPES = ['string', 'html', 'integer', 'decimal', 'boolean', 'date', 'datetime', 'color', 'client', 'inventory', 'product', 'set'];

interface CustomFieldRowProps {
  field: CustomFieldDefinition;
  onChange(patch: Partial<CustomFieldDefinition>): void;
  onDelete(): void;
}

/** One extra field, dragged by its handle (with the pointer, or Space and the arrow keys). */
export function CustomFieldRow({ field, onChange, onDelete }: CustomFieldRowProps) {
  const { t } = useTranslation();
  const { attributes, listeners, setNodeRef, setActivatorNodeRef, transform, transition, isDragging } = useSortable({ id: field.name });
  return (
    <div
      ref={setNodeRef}
      className="custom-field-row"
      data-testid="custom-field-row"
      style={{ transform: CSS.Transform.toString(transform), transition, opacity: isDragging ? 0.6 : 1 }}
    >
      <Space wrap>
        <Button
          ref={setActivatorNodeRef}
          type="text"
          size="small"
          icon={<HolderOutlined />}
          aria-label={t('settings.custom_fields.move')}
          data-testid="custom-field-handle"
          style={{ cursor: 'grab', touchAction: 'none' }}
          {...attributes}
          {...listeners}
        />
        <Input value={field.label} placeholder={t('settings.custom_fields.label')} onChange={(e) => onChange({ label: e.target.value })} />
        <Select value={field.type} style={{ width: 140 }} options={TYPES.map((type) => ({ value: type, label: type }))} onChange={(type) => onChange({ type })} />
        <Checkbox checked={field.required === true} onChange={(e) => onChange({ required: e.target.checked })}>
          {t('settings.custom_fields.required')}
        </Checkbox>
        <Button size="small" danger onClick={onDelete}>
          {t('common.delete')}
        </Button>
      </Space>
    </div>
  );
}
