import { Button, Card, Form, Input, Space, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../context/AppContext';
import { useCompanySetup } from '../hooks/useCompanySetup';

const FADE_MS = 700;

/** Full-screen company set-up over the application (the question flow comes with onboarding). */
export function CompanySetupOverlay() {
  const { t } = useTranslation();
  const { tenant, profile, services } = useAppContext();
  const { open, close, complete } = useCompanySetup(tenant, profile);
  const [visible, setVisible] = useState(false);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (open) setVisible(true);
    else if (visible) {
      const timer = setTimeout(() => setVisible(false), FADE_MS);
      return () => clearTimeout(timer);
    }
  }, [open, visible]);

  if (!visible || !tenant) return null;
  const save = async ({ name }: { name: string }) => {
    setSaving(true);
    try {
      await services.tenants.updateTenant({ name: name.trim() });
      complete();
    } catch {
      // Reported by the API client; the typed name stays.
    } finally {
      setSaving(false);
    }
  };
  return (
    <div className={`company-setup${open ? '' : ' company-setup-closing'}`} data-testid="company-setup">
      <Card style={{ width: 420 }}>
        <Typography.Title level={4}>{t('onboarding.title')}</Typography.Title>
        <Typography.Paragraph type="secondary">{t('onboarding.subtitle')}</Typography.Paragraph>
        <Form layout="vertical" onFinish={save} initialValues={{ name: tenant.name === 'Новая компания' ? '' : tenant.name }}>
          <Form.Item name="name" label={t('tenant.create.name')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
            <Input maxLength={255} />
          </Form.Item>
          <Space>
            <Button type="primary" htmlType="submit" loading={saving}>
              {t('common.label.save')}
            </Button>
            <Button onClick={close}>{t('common.label.later')}</Button>
          </Space>
        </Form>
      </Card>
    </div>
  );
}
