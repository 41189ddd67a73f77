import { DndContext, KeyboardSensor, PointerSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, arrayMove, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { Button, Card, Space, Tabs } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation } from 'react-router-dom';
import type { CustomFieldDefinition } from '../../services/core/settings/types/settingsTypes';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { toast } from '../../shared/services/toast';
import { useAppContext } from '../context/AppContext';
import { CustomFieldRow } from './CustomFieldRow';

function freshName(): string {
  return `field_${Date.now().toString(36)}${Math.random().toString(36).slice(2, 6)}`;
}

/** Extra fields of each kind of record, saved as one map. */
export default function CustomFieldsPage() {
  const { t } = useTranslation();
  const { settings, services, integrationMap, integrationConnectionMap } = useAppContext();
  const navigate = useAppNavigate();
  const kind = useLocation().pathname.split('/')[3] ?? 'inventory_group';
  const [fields, setFieldsState] = useState<Record<string, CustomFieldDefinition[]>>({});
  const [saving, setSaving] = useState(false);
  // Unsaved edits win over settings that arrive meanwhile (any refresh of the settings).
  const edited = useRef(false);
  const setFields = (next: Record<string, CustomFieldDefinition[]>) => {
    edited.current = true;
    setFieldsState(next);
  };
  useEffect(() => {
    if (!edited.current) setFieldsState(settings?.custom_fields ?? {});
  }, [settings]);

  const kinds = [
    'inventory_group',
    ...(settings?.feature_set ? ['inventory_set'] : []),
    ...(settings?.feature_service ? ['service'] : []),
    'category', 'inventory', 'client', 'rental_point', 'order',
    ...(isConnected(integrationMap, integrationConnectionMap, 'funnel') ? ['funnel_lead'] : []),
  ];
  const list = fields[kind] ?? [];
  const update = (next: CustomFieldDefinition[]) => setFields({ ...fields, [kind]: next });
  const change = (i: number, patch: Partial<CustomFieldDefinition>) => update(list.map((field, j) => (j === i ? { ...field, ...patch } : field)));
  const sensors = useSensors(
    // A few pixels of travel before a drag starts, so clicks on the handle stay clicks.
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );
  const reorder = ({ active, over }: DragEndEvent) => {
    const from = list.findIndex((field) => field.name === active.id);
    const to = list.findIndex((field) => field.name === over?.id);
    if (from >= 0 && to >= 0 && from !== to) update(arrayMove(list, from, to));
  };
  const save = async () => {
    if (saving) return;
    setSaving(true);
    try {
      await services.settings.saveCustomFields(fields);
      edited.current = false;
      toast.success(t('common.saved'));
    } catch {
      // The API client has told why; the edits stay for another try.
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card title={t('settings.custom_fields.title')} data-testid="custom-fields">
      <Tabs activeKey={kind} onChange={(key) => navigate(`/settings/custom-fields/${key}`)} items={kinds.map((key) => ({ key, label: t(`settings.custom_fields.kinds.${key}`) }))} />
      <Space direction="vertical" style={{ width: '100%' }}>
        <DndContext
          sensors={sensors}
          collisionDetection={closestCenter}
          onDragEnd={reorder}
          accessibility={{ screenReaderInstructions: { draggable: t('settings.custom_fields.drag_hint') } }}
        >
          <SortableContext items={list.map((field) => field.name)} strategy={verticalListSortingStrategy}>
            {list.map((field, i) => (
              <CustomFieldRow
                key={field.name}
                field={field}
                onChange={(patch) => change(i, patch)}
                onDelete={() => update(list.filter((_, j) => j !== i))}
              />
            ))}
          </SortableContext>
        </DndContext>
        <Space>
          <Button onClick={() => update([...list, { name: freshName(), label: '', type: 'string', required: false }])}>{t('settings.custom_fields.add')}</Button>
          <Button type="primary" loading={saving} onClick={() => void save()} data-testid="custom-fields-save">
            {t('common.save')}
          </Button>
        </Space>
      </Space>
      {/* The empty child opens the first kind. */}
      <Outlet />
    </Card>
  );
}
