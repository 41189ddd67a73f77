import { Button, Form, Input, Space, Typography } from 'antd';
import { Suspense, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link, useNavigate, useSearchParams } from 'react-router-dom';
import { core } from '../../services/core';
import { userRole } from '../../services/core/session/utils/displayName';
import { useRegistrationOffered } from '../hooks/useRegistrationOffered';
import { failureText } from '../utils/failureText';
import { passwordRules } from '../utils/formRules';
import { lazyWithRetry } from '../../services/core/version/lazyWithRetry';

// The demo request form (phone input, pickers) loads when asked for, not with the sign-in form.
const DemoRequestModal = lazyWithRetry(
  () => import('./DemoRequestModal').then((m) => ({ default: m.DemoRequestModal })),
  () => void core().versionWatch.onChunkError(),
);

interface Values {
  username: string;
  password: string;
}

/** E-mail and password sign-in. */
export default function SignInPage() {
  const { t } = useTranslation();
  const [form] = Form.useForm<Values>();
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const [busy, setBusy] = useState(false);
  const registrationOffered = useRegistrationOffered();

  const submit = async ({ username, password }: Values) => {
    if (busy) return;
    setBusy(true);
    const { auth, analytics } = core();
    try {
      // A profile that fails to load has been reported already and leaves the user signed out.
      const profile = await auth.signIn(username.trim(), password);
      if (profile) {
        const role = userRole(profile);
        analytics.track('auth_login_success', { login_method: 'password', user_role: role === 'user' ? undefined : role });
      }
    } catch (error) {
      // Told once, beside the password (the refusal concerns the pair).
      form.setFields([{ name: 'password', errors: [failureText(error)] }]);
    } finally {
      setBusy(false);
    }
  };

  const openDemo = () =>
    core().modalService.open({
      size: 'sm',
      component: ({ close }: { close(): void }) => (
        <Suspense fallback={null}>
          <DemoRequestModal close={close} />
        </Suspense>
      ),
    });

  return (
    <div data-testid="sign-in">
      {registrationOffered && (
        <Space className="auth-switch">
          <Button type="primary" ghost>
            {t('auth.sign_in')}
          </Button>
          <Link to={`/auth/register${window.location.search}`}>
            <Button type="text">{t('auth.register')}</Button>
          </Link>
        </Space>
      )}
      <Typography.Title level={3}>{t('auth.sign_in_title')}</Typography.Title>
      <Form<Values>
        form={form}
        layout="vertical"
        onFinish={submit}
        initialValues={{ username: params.get('email') ?? '' }}
        requiredMark={false}
      >
        <Form.Item name="username" label={t('auth.email')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
          <Input type="email" autoComplete="username" autoFocus={!params.get('email')} />
        </Form.Item>
        <Form.Item
          name="password"
          label={t('auth.password')}
          rules={passwordRules(t)}
        >
          <Input.Password autoComplete="current-password" autoFocus={!!params.get('email')} />
        </Form.Item>
        <Button type="primary" htmlType="submit" block loading={busy} data-testid="sign-in-submit">
          {t('auth.sign_in')}
        </Button>
      </Form>
      <Space direction="vertical" className="auth-links">
        <Button
          type="link"
          onClick={() => navigate('/auth/reset-password', { state: { email: form.getFieldValue('username') ?? '' } })}
        >
          {t('auth.forgot_password')}
        </Button>
        <Button type="link" onClick={openDemo}>
          {t('auth.request_demo')}
        </Button>
      </Space>
    </div>
  );
}
