import { MailOutlined } from '@ant-design/icons';
import { Button, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link, Navigate, useNavigate } from 'react-router-dom';
import { appSettings } from '../../services/core/config/appConfig';
import { isDesktop, openExternal } from '../../services/core/desktopHost';
import { useRegistrationOffered } from '../hooks/useRegistrationOffered';

/** The choice of how to register. */
export default function RegisterPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const offered = useRegistrationOffered();
  if (!offered) return <Navigate to="/auth" replace />;
  const startWithEmail = () => {
    if (isDesktop()) openExternal(appSettings.registrationPageUrl);
    else navigate(`/auth/register/email${window.location.search}`);
  };
  return (
    <div data-testid="register">
      <Space className="auth-switch">
        <Link to={`/auth${window.location.search}`}>
          <Button type="text">{t('auth.sign_in')}</Button>
        </Link>
        <Button type="primary" ghost>
          {t('auth.register')}
        </Button>
      </Space>
      <Typography.Title level={3}>{t('auth.register_title')}</Typography.Title>
      <Typography.Paragraph type="secondary">{t('auth.register_subtitle')}</Typography.Paragraph>
      <Button type="primary" block icon={<MailOutlined />} onClick={startWithEmail}>
        {t('auth.register_email')}
      </Button>
    </div>
  );
}
