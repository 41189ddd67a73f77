import { ArrowLeftOutlined } from '@ant-design/icons';
import { Button, Checkbox, Form, Input, Typography } from 'antd';
import { useState } from 'react';
import { Trans, useTranslation } from 'react-i18next';
import { Navigate, useNavigate } from 'react-router-dom';
import { core } from '../../services/core';
import { errorBody } from '../../services/core/api/utils/errorBody';
import { appSettings } from '../../services/core/config/appConfig';
import { CodeEntry } from '../../shared/inputs/CodeEntry';
import { PhoneInput } from '../../shared/inputs/PhoneInput';
import { useOneTimeToken } from '../hooks/useOneTimeToken';
import { useRegistrationOffered } from '../hooks/useRegistrationOffered';
import { REGISTRATION_EMAIL } from '../utils/emailPattern';
import { failureText } from '../utils/failureText';
import { redirectTarget } from '../utils/redirectTarget';
import { Turnstile } from './Turnstile';
import { passwordRules } from '../utils/formRules';

interface Values {
  email: string;
  phone: string;
  password: string;
  checked: boolean;
}

/** Registration of a new company account with an e-mail code. */
export default function RegisterEmailPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offered = useRegistrationOffered();
  const [form] = Form.useForm<Values>();
  const values = Form.useWatch([], form) as Values | undefined;
  const bot = useOneTimeToken();
  const [codeSentTo, setCodeSentTo] = useState<string | null>(null);
  const [step, setStep] = useState<'form' | 'code'>('form');
  const [busy, setBusy] = useState(false);
  const botCheckOn = !!appSettings.turnstileSiteKey;

  if (!offered) return <Navigate to="/auth" replace />;

  const email = (values?.email ?? '').trim();
  const valid =
    REGISTRATION_EMAIL.test(email) && !!values?.phone && (values?.password ?? '').length >= 8 && !!values?.checked;
  const alreadySent = codeSentTo !== null && codeSentTo === email;
  const canSend = valid && (!botCheckOn || !!bot.token || alreadySent);

  const sendCode = async () => {
    if (busy) return;
    const fields = form.getFieldsValue();
    if (alreadySent) {
      setStep('code');
      return;
    }
    setBusy(true);
    try {
      await core().auth.requestRegisterCode({ email: fields.email.trim(), phone: fields.phone, turnstile_token: bot.take() });
      setCodeSentTo(fields.email.trim());
      setStep('code');
    } catch {
      // Reported by the API client; the form keeps its values.
    } finally {
      setBusy(false);
    }
  };

  const complete = async (code: string): Promise<string | null> => {
    const fields = form.getFieldsValue(true) as Values;
    try {
      await core().auth.register({
        email: fields.email.trim(),
        phone: fields.phone,
        password: fields.password,
        checked: !!fields.checked,
        code,
      });
      core().analytics.track('user_registered', { registration_method: 'email' });
      navigate(redirectTarget(window.location.search), { replace: true });
      return null;
    } catch (error) {
      if ('code' in errorBody(error)) return t('auth.invalid_code');
      core().showMessageModal(failureText(error), { icon: 'warning', accent: 'warning', title: t('interceptors.error_title') });
      return null;
    }
  };

  // Every request for a code carries a check passed for it (the widget shows on the code step).
  const resend = async () => {
    if (botCheckOn && !bot.token) {
      core().showMessageModal(t('auth.bot_check_required'), { icon: 'warning', accent: 'warning' });
      return;
    }
    await core()
      .auth.requestRegisterCode({ email, phone: form.getFieldValue('phone'), turnstile_token: bot.take() })
      .catch(() => undefined);
  };

  return (
    <div data-testid="register-email">
      <div style={{ display: step === 'form' ? undefined : 'none' }}>
        <Typography.Title level={3}>{t('auth.register_title')}</Typography.Title>
        <Form<Values>
          form={form}
          layout="vertical"
          requiredMark={false}
          onFinish={sendCode}
        >
          <Form.Item
            name="email"
            label={t('auth.email')}
            rules={[
              { required: true, message: t('errors.required') },
              { pattern: REGISTRATION_EMAIL, message: t('auth.invalid_email') },
            ]}
          >
            <Input type="email" autoComplete="email" />
          </Form.Item>
          <Form.Item name="phone" label={t('auth.phone')} rules={[{ required: true, message: t('errors.required') }]}>
            <PhoneInput defaultCountry="KZ" />
          </Form.Item>
          <Form.Item
            name="password"
            label={t('auth.password')}
            rules={passwordRules(t)}
          >
            <Input.Password autoComplete="new-password" />
          </Form.Item>
          <Form.Item
            name="checked"
            valuePropName="checked"
            rules={[{ validator: (_, v) => (v ? Promise.resolve() : Promise.reject(new Error(t('auth.consent_required')))) }]}
          >
            <Checkbox>
              <Trans
                i18nKey="auth.consent"
                components={{
                  offer: <a href={appSettings.offerUrl} target="_blank" rel="noreferrer" />,
                  privacy: <a href={appSettings.privacyUrl} target="_blank" rel="noreferrer" />,
                }}
              />
            </Checkbox>
          </Form.Item>
          <Button type="primary" htmlType="submit" block disabled={!canSend} loading={busy} data-testid="send-code">
            {t('auth.send_code')}
          </Button>
        </Form>
      </div>
      {step === 'code' && (
        <div data-testid="register-code">
          <Button type="text" icon={<ArrowLeftOutlined />} onClick={() => setStep('form')}>
            {t('common.back')}
          </Button>
          <Typography.Paragraph>{t('auth.confirm_email_subtitle', { email })}</Typography.Paragraph>
          <CodeEntry length={6} onComplete={complete} onResend={resend} />
        </div>
      )}
      {botCheckOn && <Turnstile siteKey={appSettings.turnstileSiteKey} generation={bot.generation} onToken={bot.setToken} />}
    </div>
  );
}
