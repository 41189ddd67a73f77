import { Navigate, Outlet, useLocation } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { isSubleaseOnly } from '../../services/core/session/utils/displayName';
import { isSubleaseAllowedPath } from '../utils/isSubleaseAllowedPath';

/** A sublease-only user stays within the sublease pages. */
export function SubleaseGuard() {
  const { profile } = useAppContext();
  const { pathname } = useLocation();
  if (isSubleaseOnly(profile) && !isSubleaseAllowedPath(pathname)) return <Navigate to="/sublease" replace />;
  return <Outlet />;
}
