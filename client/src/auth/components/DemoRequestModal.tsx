import { Button, Form, Input, Result, Select, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import { errorBody, isConnectionError } from '../../services/core/api/utils/errorBody';
import { PhoneInput } from '../../shared/inputs/PhoneInput';
import { DEMO_ACTIVITIES } from '../constants/demoActivities';

interface Values {
  full_name: string;
  phone: string;
  activity: string;
}

/** Asks the service for a live demonstration. */
export function DemoRequestModal({ close }: { close(): void }) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [sent, setSent] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  const submit = async (values: Values) => {
    if (busy) return;
    setBusy(true);
    setFailure(null);
    try {
      const activity = DEMO_ACTIVITIES.find((entry) => entry.key === values.activity);
      await core().api.post(
        '/v1/tenant/demo/',
        { type: 'demo', name: values.full_name.trim(), phone: values.phone, company_type: activity?.label ?? '' },
        { params: { skip_error_handling: true } },
      );
      setSent(true);
    } catch (error) {
      const detail = errorBody(error).detail;
      setFailure(
        isConnectionError(error) ? t('interceptors.connection_lost') : typeof detail === 'string' && detail ? detail : t('auth.demo.error'),
      );
    } finally {
      setBusy(false);
    }
  };

  if (sent) {
    return (
      <Result
        status="success"
        title={t('auth.demo.sent_title')}
        subTitle={t('auth.demo.sent_description')}
        extra={<Button onClick={close}>{t('common.back')}</Button>}
      />
    );
  }
  return (
    <Form<Values> layout="vertical" onFinish={submit} requiredMark={false} data-testid="demo-request">
      <Typography.Title level={4}>{t('auth.demo.title')}</Typography.Title>
      <Form.Item name="full_name" label={t('auth.demo.full_name')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
        <Input />
      </Form.Item>
      <Form.Item name="phone" label={t('auth.phone')} rules={[{ required: true, message: t('errors.required') }]}>
        <PhoneInput />
      </Form.Item>
      <Form.Item name="activity" label={t('auth.demo.activity')} rules={[{ required: true, message: t('errors.required') }]}>
        <Select options={DEMO_ACTIVITIES.map((entry) => ({ value: entry.key, label: t(`auth.demo.options.${entry.key}`) }))} />
      </Form.Item>
      {failure && (
        <Typography.Paragraph type="danger" data-testid="demo-error">
          {failure}
        </Typography.Paragraph>
      )}
      <Button type="primary" htmlType="submit" block loading={busy}>
        {t('auth.demo.submit')}
      </Button>
    </Form>
  );
}
