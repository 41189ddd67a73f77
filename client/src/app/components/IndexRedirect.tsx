import { Navigate } from 'react-router-dom';
import { isNativeHost } from '../../services/core/native/nativeHost';
import { isSubleaseOnly } from '../../services/core/session/utils/displayName';
import { useAppContext } from '../context/AppContext';

/** "/": the sign-in screen, the sublessee's page, or home. */
export function IndexRedirect() {
  const { logged, profile, isMobile, modulesReady } = useAppContext();
  if (logged === undefined) return null;
  if (!logged) return <Navigate to="/auth" replace />;
  if (!modulesReady) return null;
  if (isSubleaseOnly(profile)) return <Navigate to="/sublease" replace />;
  return <Navigate to={isMobile || isNativeHost() ? '/home' : '/dashboard'} replace />;
}
