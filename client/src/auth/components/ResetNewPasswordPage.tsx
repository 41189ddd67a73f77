import { Button, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useLocation, useNavigate } from 'react-router-dom';
import { core } from '../../services/core';
import { toast } from '../../shared/services/toast';
import { passwordRules } from '../utils/formRules';

interface Values {
  password: string;
  repeat_password: string;
}

/** Recovery step 3: the new password. */
export default function ResetNewPasswordPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const state = useLocation().state as { email?: string; token?: string } | null;
  const [busy, setBusy] = useState(false);
  if (!state?.email || !state.token) return <Navigate to="/auth/reset-password" replace />;
  const { email, token } = state;

  const submit = async ({ password }: Values) => {
    if (busy) return;
    setBusy(true);
    try {
      await core().auth.passwordResetConfirm(email, token, password);
      toast.success(t('auth.reset.done'));
      navigate('/auth', { replace: true });
    } catch {
      // Reported by the API client; the typed passwords stay.
    } finally {
      setBusy(false);
    }
  };
  return (
    <div data-testid="reset-new-password">
      <Typography.Title level={3}>{t('auth.reset.new_title')}</Typography.Title>
      <Form<Values> layout="vertical" onFinish={submit} validateTrigger="onBlur" requiredMark={false}>
        <Form.Item
          name="password"
          label={t('auth.new_password')}
          rules={passwordRules(t)}
        >
          <Input.Password autoComplete="new-password" autoFocus />
        </Form.Item>
        <Form.Item
          name="repeat_password"
          label={t('auth.repeat_password')}
          dependencies={['password']}
          rules={[
            ...passwordRules(t),
            ({ getFieldValue }) => ({
              validator: (_, value) =>
                !value || value === getFieldValue('password') ? Promise.resolve() : Promise.reject(new Error(t('auth.passwords_not_match'))),
            }),
          ]}
        >
          <Input.Password autoComplete="new-password" />
        </Form.Item>
        <Button type="primary" htmlType="submit" block loading={busy}>
          {t('auth.reset.save')}
        </Button>
      </Form>
    </div>
  );
}
