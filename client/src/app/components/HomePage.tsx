import { Button, Card, Descriptions, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { displayName } from '../../services/core/session/utils/displayName';
import { useAppContext } from '../context/AppContext';

/** The home screen: who is signed in, for which company. */
export function HomePage() {
  const { t } = useTranslation();
  const { profile, tenant, services } = useAppContext();
  const signOut = () => services.auth.logout().catch(() => undefined);
  return (
    <Card className="home-page" data-testid="home">
      <Typography.Title level={3}>{t('home.welcome', { name: displayName(profile) })}</Typography.Title>
      <Descriptions column={1} size="small">
        <Descriptions.Item label={t('home.user')}>
          <span data-testid="home-user">{displayName(profile)}</span>
        </Descriptions.Item>
        <Descriptions.Item label={t('home.email')}>{profile?.email}</Descriptions.Item>
        <Descriptions.Item label={t('home.company')}>
          <span data-testid="home-tenant">{tenant?.name ?? '—'}</span>
        </Descriptions.Item>
      </Descriptions>
      <Button danger onClick={signOut} data-testid="sign-out">
        {t('profile.logout')}
      </Button>
    </Card>
  );
}
