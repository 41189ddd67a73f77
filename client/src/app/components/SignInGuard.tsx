import type { ReactNode } from 'react';
import { Navigate, useLocation } from 'react-router-dom';
import { useAppContext } from '../context/AppContext';
import { signInRedirectPath } from '../utils/signInRedirectPath';

/** Sends a signed-out user to the sign-in screen; does nothing while the state is unknown. */
export function SignInGuard({ children }: { children: ReactNode }) {
  const { logged } = useAppContext();
  const location = useLocation();
  if (logged === false) return <Navigate to={signInRedirectPath(location.pathname, location.search)} replace />;
  return <>{children}</>;
}
