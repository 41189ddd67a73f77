import { Button, Card, Checkbox, Input, Select, Space, Tabs } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation } from 'react-router-dom';
import type { CustomFieldDefinition } from '../../services/core/settings/types/settingsTypes';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { toast } from '../../shared/services/toast';
import { useAppContext } from '../context/AppContext';

const TYPES = ['string', 'html', 'integer', 'decimal', 'boolean', 'date', 'datetime', 'color', 'client', 'inventory', 'product', 'set'];

function freshName(): string {
  return `field_${Date.now().toString(36)}${Math.random().toString(36).slice(2, 6)}`;
}

/** Extra fields of each kind of record, saved as one map. */
export default function CustomFieldsPage() {
  const { t } = useTranslation();
  const { settings, services, integrationMap, integrationConnectionMap } = useAppContext();
  const navigate = useAppNavigate();
  const kind = useLocation().pathname.split('/')[3] ?? 'inventory_group';
  const [fields, setFields] = useState<Record<string, CustomFieldDefinition[]>>({});
  const [saving, setSaving] = useState(false);
  useEffect(() => setFields(settings?.custom_fields ?? {}), [settings]);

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
  const move = (i: number, by: number) => {
    const next = [...list];
    const [field] = next.splice(i, 1);
    next.splice(Math.max(0, Math.min(next.length, i + by)), 0, field);
    update(next);
  };
  const save = async () => {
    setSaving(true);
    try {
      await services.settings.saveCustomFields(fields);
      toast.success(t('common.saved'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card title={t('settings.custom_fields.title')} data-testid="custom-fields">
      <Tabs activeKey={kind} onChange={(key) => navigate(`/settings/custom-fields/${key}`)} items={kinds.map((key) => ({ key, label: key }))} />
      <Space direction="vertical" style={{ width: '100%' }}>
        {list.map((field, i) => (
          <Space key={field.name} wrap>
            <Input value={field.label} placeholder={t('settings.custom_fields.label')} onChange={(e) => change(i, { label: e.target.value })} />
            <Select value={field.type} style={{ width: 140 }} options={TYPES.map((type) => ({ value: type, label: type }))} onChange={(type) => change(i, { type })} />
            <Checkbox checked={field.required === true} onChange={(e) => change(i, { required: e.target.checked })}>
              {t('settings.custom_fields.required')}
            </Checkbox>
            <Button size="small" onClick={() => move(i, -1)} disabled={i === 0}>↑</Button>
            <Button size="small" onClick={() => move(i, 1)} disabled={i === list.length - 1}>↓</Button>
            <Button size="small" danger onClick={() => update(list.filter((_, j) => j !== i))}>
              {t('common.delete')}
            </Button>
          </Space>
        ))}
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
