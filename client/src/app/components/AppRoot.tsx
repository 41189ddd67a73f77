import { useEffect, useState } from 'react';
import { RouterProvider, type createBrowserRouter } from 'react-router-dom';
import { core } from '../../services/core';
import { DesktopShell } from '../../shared/tabs/components/DesktopShell';
import { NoCompanyPage } from './NoCompanyPage';

type Router = ReturnType<typeof createBrowserRouter>;

/**
 * The application, unless the address names a company that does not exist: one navigator in a
 * browser, the tab shell in the desktop program (no router given).
 */
export function AppRoot({ router }: { router: Router | null }) {
  const [exists, setExists] = useState<boolean | undefined>(undefined);
  useEffect(() => {
    const subscription = core().tenants.exists$.subscribe(setExists);
    return () => subscription.unsubscribe();
  }, []);
  useEffect(() => {
    if (exists === false) core().session.removeToken();
  }, [exists]);
  if (exists === false) return <NoCompanyPage />;
  return router ? <RouterProvider router={router} /> : <DesktopShell />;
}
