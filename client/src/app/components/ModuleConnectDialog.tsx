import { Button, Form, Input, Space, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Module } from '../../services/core/settings/types/accessTypes';
import { SafeHtml } from '../../shared/components/SafeHtml';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { useAppContext } from '../context/AppContext';

interface Props {
  module: Module;
  /** The caller's own action instead of connecting through the catalogue. */
  onSubmit?(extra: Record<string, string>): Promise<unknown>;
}

/** Asks for the settings a module needs, connects it, then opens its page. */
export function ModuleConnectDialog({ module, onSubmit }: Props) {
  const { t } = useTranslation();
  const { services } = useAppContext();
  const navigate = useAppNavigate();
  const [busy, setBusy] = useState(false);
  const specs = Object.fromEntries((module.extra?.specs ?? []).map((spec) => [spec.name, spec.label]));

  const submit = async (extra: Record<string, string>) => {
    setBusy(true);
    try {
      await (onSubmit ? onSubmit(extra) : services.integrations.connect(module.code, { extra }));
      const link = module.extra?.link;
      // Only the application's own pages: a module's link is data from the service.
      navigate(link && link.startsWith('/') && !link.startsWith('//') ? link : `/integrations/${module.code}`);
      services.modalService.closeAllModal();
    } finally {
      setBusy(false);
    }
  };

  return (
    <Form layout="vertical" onFinish={submit} data-testid="module-connect">
      <Space align="center">
        {module.icon && <img src={module.icon} alt="" width={40} height={40} />}
        <Typography.Title level={4}>{module.name}</Typography.Title>
      </Space>
      <SafeHtml html={module.comment} className="module-comment" />
      {(module.extra?.fields ?? []).map((field) => (
        <Form.Item key={field} name={field} rules={[{ required: true, message: t('common.required') }]}>
          <Input placeholder={t(`integration.field.${field}`, { defaultValue: specs[field] ?? field })} />
        </Form.Item>
      ))}
      <Button type="primary" htmlType="submit" loading={busy}>
        {t('integration.connect')}
      </Button>
    </Form>
  );
}
