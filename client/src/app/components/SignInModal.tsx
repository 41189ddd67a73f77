import { Button, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import { failureText } from '../../auth/utils/failureText';
import { passwordRules } from '../../auth/utils/formRules';

interface Props {
  /** Locked to this account's e-mail when switching to a remembered account. */
  email?: string;
  close(): void;
}

/** Password sign-in inside a modal, for switching accounts on a shared PC. */
export function SignInModal({ email, close }: Props) {
  const { t } = useTranslation();
  const [form] = Form.useForm();
  const [busy, setBusy] = useState(false);
  const submit = async (values: { username: string; password: string }) => {
    if (busy) return;
    setBusy(true);
    const { auth, accounts } = core();
    try {
      const profile = await auth.signIn(values.username, values.password);
      if (profile) accounts.rememberCurrent(profile);
      close();
    } catch (error) {
      form.setFields([{ name: 'password', errors: [failureText(error)] }]);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Form form={form} layout="vertical" onFinish={submit} initialValues={{ username: email }} data-testid="switch-sign-in">
      <Typography.Title level={5}>{t('aside.account.sign_in_title')}</Typography.Title>
      <Form.Item name="username" label={t('auth.email')} rules={[{ required: true, message: t('errors.required') }]}>
        <Input type="email" disabled={!!email} autoComplete="username" />
      </Form.Item>
      <Form.Item
        name="password"
        label={t('auth.password')}
        rules={passwordRules(t)}
      >
        <Input.Password autoComplete="current-password" autoFocus />
      </Form.Item>
      <Button type="primary" htmlType="submit" block loading={busy}>
        {t('auth.sign_in')}
      </Button>
    </Form>
  );
}
