import { Layout, Space } from 'antd';
import { Link, Outlet } from 'react-router-dom';
import { Logo } from '../../shared/components/Logo';
import { AccountMenu } from './AccountMenu';
import { TenantSwitch } from './TenantSwitch';
import { ThemeMenu } from './ThemeMenu';

/** The frame around signed-in screens. */
export function AppFrame() {
  return (
    <Layout className="app-frame" data-testid="app-frame">
      <Layout.Header className="app-frame-header">
        <Link to="/dashboard" className="app-frame-logo">
          <Logo size={28} />
        </Link>
        <TenantSwitch />
        <Space className="app-frame-actions">
          <ThemeMenu />
          <AccountMenu />
        </Space>
      </Layout.Header>
      <Layout.Content className="app-frame-content">
        <Outlet />
      </Layout.Content>
    </Layout>
  );
}
