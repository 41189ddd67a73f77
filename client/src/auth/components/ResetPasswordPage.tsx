import { Button, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useLocation, useNavigate } from 'react-router-dom';
import { core } from '../../services/core';
import { errorBody } from '../../services/core/api/utils/errorBody';

/** Recovery step 1: where to send the code. */
export default function ResetPasswordPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const location = useLocation();
  const [form] = Form.useForm<{ email: string }>();
  const [busy, setBusy] = useState(false);
  const handed = (location.state as { email?: string } | null)?.email ?? '';

  const submit = async ({ email }: { email: string }) => {
    if (busy) return;
    setBusy(true);
    try {
      await core().auth.passwordResetInit(email.trim());
      navigate('/auth/reset-password/confirm-email', { state: { email: email.trim() } });
    } catch (error) {
      const detail = errorBody(error).detail;
      if (typeof detail === 'string' && detail) form.setFields([{ name: 'email', errors: [detail] }]);
    } finally {
      setBusy(false);
    }
  };
  return (
    <div data-testid="reset-password">
      <Typography.Title level={3}>{t('auth.reset.title')}</Typography.Title>
      <Typography.Paragraph type="secondary">{t('auth.reset.subtitle')}</Typography.Paragraph>
      <Form form={form} layout="vertical" onFinish={submit} initialValues={{ email: handed }} requiredMark={false}>
        <Form.Item name="email" label={t('auth.email')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
          <Input type="email" autoComplete="email" autoFocus />
        </Form.Item>
        <Button type="primary" htmlType="submit" block loading={busy}>
          {t('auth.reset.send')}
        </Button>
      </Form>
      <Link to="/auth">{t('auth.back_to_sign_in')}</Link>
    </div>
  );
}
