import { Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Navigate, useLocation, useNavigate } from 'react-router-dom';
import { core } from '../../services/core';
import { CodeEntry } from '../../shared/inputs/CodeEntry';

/** Recovery step 2: the code from the e-mail. */
export default function ResetConfirmEmailPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const email = (useLocation().state as { email?: string } | null)?.email;
  if (!email) return <Navigate to="/auth/reset-password" replace />;

  const verify = async (otp: string) => {
    try {
      const { token } = await core().auth.passwordResetVerify(email, otp);
      navigate('/auth/reset-password/new-password', { state: { email, token } });
      return null;
    } catch {
      return t('auth.invalid_code');
    }
  };
  return (
    <div data-testid="reset-confirm">
      <Typography.Title level={3}>{t('auth.reset.code_title')}</Typography.Title>
      <Typography.Paragraph>{t('auth.confirm_email_subtitle', { email })}</Typography.Paragraph>
      <CodeEntry length={6} onComplete={verify} onResend={() => core().auth.passwordResetInit(email).catch(() => undefined)} />
    </div>
  );
}
