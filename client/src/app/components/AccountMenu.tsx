import { GlobalOutlined, LogoutOutlined, SwapOutlined, UserAddOutlined, UserOutlined } from '@ant-design/icons';
import { Button, Dropdown, type MenuProps } from 'antd';
import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { displayName } from '../../services/core/session/utils/displayName';
import { useAppContext } from '../context/AppContext';
import { SignInModal } from './SignInModal';

/** The signed-in account: quick switching between remembered staff accounts, and sign-out. */
export function AccountMenu() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { profile, services } = useAppContext();
  const { accounts, modalService, auth } = services;
  const isStaff = !!(profile?.is_staff || profile?.is_superuser);

  useEffect(() => {
    if (profile) accounts.rememberCurrent(profile);
  }, [profile, accounts]);

  const openSignIn = (email?: string) =>
    modalService.open({
      id: 'account-switch',
      size: 'xs',
      component: ({ close }: { close(): void }) => <SignInModal email={email} close={close} />,
    });

  const signOut = async () => {
    let remaining;
    try {
      remaining = await accounts.signOut(() => auth.logout(), profile);
    } catch {
      return; // reported by the API client; still signed in
    }
    if (remaining.length) navigate(`/auth?email=${encodeURIComponent(remaining[0].email)}`, { replace: true });
  };

  const others = isStaff ? accounts.others() : [];
  const items: MenuProps['items'] = [
    ...others.map((account) => ({
      key: `switch:${account.userId}`,
      icon: <SwapOutlined />,
      label: account.name || account.email,
      onClick: () => openSignIn(account.email),
    })),
    ...(isStaff ? [{ key: 'add', icon: <UserAddOutlined />, label: t('aside.account.add'), onClick: () => openSignIn() }] : []),
    { type: 'divider' as const },
    // The language page is otherwise reached only from the narrow layout's profile.
    { key: 'language', icon: <GlobalOutlined />, label: t('profile.language.title'), onClick: () => navigate('/profile/language') },
    { key: 'logout', icon: <LogoutOutlined />, label: t('profile.logout'), danger: true, onClick: () => void signOut() },
  ];

  return (
    <Dropdown menu={{ items }} trigger={['click']}>
      <Button icon={<UserOutlined />} data-testid="account-menu">
        {displayName(profile)}
      </Button>
    </Dropdown>
  );
}
