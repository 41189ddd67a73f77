import { Button, Form, Input, Radio } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import type { Tenant } from '../../services/core/session/types/sessionTypes';

interface Values {
  name?: string;
  business: 'inventory' | 'transport';
}

/** Creates a company for the signed-in user and makes it current. */
export function CompanyCreateForm({ onCreated }: { onCreated(tenant: Tenant): void }) {
  const { t } = useTranslation();
  const [saving, setSaving] = useState(false);
  const submit = async (values: Values) => {
    if (saving) return;
    setSaving(true);
    try {
      const tenant = await core().tenants.createTenant({
        name: (values.name ?? '').trim(),
        business: values.business === 'transport' ? 'transport' : 'inventory',
        modules: [],
        extra: { business: values.business, pains: [], scale: null },
      });
      localStorage.setItem(`onboarding_v1_${tenant.id}`, '1');
      onCreated(tenant);
    } catch {
      // The API client has told the user; what was typed stays in the form.
    } finally {
      setSaving(false);
    }
  };
  return (
    <Form<Values> layout="vertical" onFinish={submit} initialValues={{ business: 'inventory' }} className="company-create-form">
      {/* A company is never created under a name nobody gave it. */}
      <Form.Item
        name="name"
        label={t('tenant.create.name')}
        rules={[{ required: true, whitespace: true, message: t('tenant.create.name_required') }]}
      >
        <Input maxLength={255} autoFocus />
      </Form.Item>
      <Form.Item name="business" label={t('tenant.create.business')}>
        <Radio.Group>
          <Radio.Button value="inventory">{t('tenant.create.business_inventory')}</Radio.Button>
          <Radio.Button value="transport">{t('tenant.create.business_transport')}</Radio.Button>
        </Radio.Group>
      </Form.Item>
      <Button type="primary" htmlType="submit" loading={saving} block>
        {t('tenant.create.submit')}
      </Button>
    </Form>
  );
}
