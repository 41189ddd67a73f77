import { LogoutOutlined } from '@ant-design/icons';
import { Button, Card, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { isNativeHost } from '../../services/core/native/nativeHost';
import { useAppContext } from '../context/AppContext';
import { CompanyCreateForm } from './CompanyCreateForm';
import { TenantPicker } from './TenantPicker';
import { ThemeMenu } from './ThemeMenu';

function reloadAtHome(): void {
  window.location.assign(isNativeHost() ? '/home' : '/dashboard');
}

/** Covers the window while a signed-in user has no company to work in. */
export function TenantRequiredPanel() {
  const { t } = useTranslation();
  const { profile, services } = useAppContext();
  const signOut = async () => {
    try {
      await services.auth.logout();
      services.tenantRequirement.clear();
    } catch {
      // The API client has reported the failure; nothing was cleared.
    }
  };
  return (
    <div className="tenant-required" data-testid="tenant-required">
      <div className="tenant-required-top">
        <Space>
          <ThemeMenu />
          <Button icon={<LogoutOutlined />} onClick={signOut}>
            {profile?.email}
          </Button>
        </Space>
      </div>
      <Card className="tenant-required-body">
        {profile?.is_support ? (
          <>
            <Typography.Title level={4}>{t('tenant.required.pick_title')}</Typography.Title>
            <TenantPicker
              onPick={(tenant) => {
                services.tenants.setTenant(tenant);
                reloadAtHome();
              }}
            />
          </>
        ) : (
          <>
            <Typography.Title level={4}>{t('tenant.required.create_title')}</Typography.Title>
            <Typography.Paragraph type="secondary">{t('tenant.required.create_text')}</Typography.Paragraph>
            <CompanyCreateForm onCreated={reloadAtHome} />
          </>
        )}
      </Card>
    </div>
  );
}
