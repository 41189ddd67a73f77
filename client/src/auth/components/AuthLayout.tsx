import { Card } from 'antd';
import { useEffect } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { ThemeMenu } from '../../app/components/ThemeMenu';
import { isNativeHost, postToNativeHost } from '../../services/core/native/nativeHost';
import { Logo } from '../../shared/components/Logo';
import { redirectTarget } from '../utils/redirectTarget';

/** Frame of the sign-in screens; leaves them as soon as somebody is signed in. */
export function AuthLayout() {
  const { logged } = useAppContext();
  const navigate = useNavigate();
  const location = useLocation();

  useEffect(() => {
    if (logged) navigate(redirectTarget(location.search), { replace: true });
    else if (logged === false && isNativeHost()) postToNativeHost('login');
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [logged]);

  if (isNativeHost()) return null;
  return (
    <div className="auth-layout" data-testid="auth-layout">
      <div className="auth-layout-top">
        <ThemeMenu />
      </div>
      <Card className="auth-card">
        <div className="auth-logo">
          <Logo size={48} />
        </div>
        <Outlet />
      </Card>
    </div>
  );
}
