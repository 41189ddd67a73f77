import { DownOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Dropdown, type MenuProps } from 'antd';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import type { Tenant } from '../../services/core/session/types/sessionTypes';
import { useAppContext } from '../context/AppContext';
import { CompanyCreateForm } from './CompanyCreateForm';
import { TenantAvatar } from './TenantAvatar';
import { TenantPicker } from './TenantPicker';

/** The current company; ordinary users switch among their own, service staff search all. */
export function TenantSwitch() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { tenant, tenants, profile, services } = useAppContext();
  const { modalService, tenants: tenantService } = services;

  const choose = (next: Pick<Tenant, 'id'>) => {
    tenantService.setTenant(next);
    navigate('/');
  };
  const openCreate = () =>
    modalService.open({
      size: 'sm',
      component: ({ close }: { close(): void }) => (
        <CompanyCreateForm
          onCreated={(created) => {
            close();
            tenantService.loadTenants();
            choose(created);
          }}
        />
      ),
    });
  const openPicker = () =>
    modalService.open({
      size: 'sm',
      component: ({ close }: { close(): void }) => (
        <TenantPicker
          currentId={tenant?.id}
          onPick={(picked) => {
            close();
            choose(picked);
          }}
        />
      ),
    });

  const items: MenuProps['items'] = [
    ...(profile?.is_support
      ? [{ key: 'pick', label: t('tenant_picker.title'), onClick: openPicker }]
      : tenants.map((entry) => ({
          key: `tenant:${entry.id}`,
          icon: <TenantAvatar tenant={entry} size={20} />,
          label: entry.name,
          disabled: entry.id === tenant?.id,
          onClick: () => choose(entry),
        }))),
    { type: 'divider' as const },
    { key: 'add', icon: <PlusOutlined />, label: t('common.label.add_company'), onClick: openCreate },
  ];

  return (
    <Dropdown menu={{ items }} trigger={['click']}>
      <Button data-testid="tenant-switch">
        {tenant ? tenant.name : t('common.label.company')} <DownOutlined />
      </Button>
    </Dropdown>
  );
}
