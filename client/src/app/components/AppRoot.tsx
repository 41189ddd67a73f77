import { Suspense, lazy, useEffect, useState } from 'react';
import { RouterProvider, type createBrowserRouter } from 'react-router-dom';
import { core } from '../../services/core';
import { requestOwner } from '../../services/core/api/requestOwner';
import { announceIntegrationDisconnects } from '../utils/announceIntegrationDisconnects';
import { DesktopShell } from '../../shared/tabs/components/DesktopShell';

// Shown only for an address naming no company: kept out of the start-up bundle.
const NoCompanyPage = lazy(() => import('./NoCompanyPage').then((m) => ({ default: m.NoCompanyPage })));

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
  // Told once per window, whatever number of tabs shows the application.
  useEffect(() => announceIntegrationDisconnects(core()), []);
  // One navigator: the screen in front is its path (the tab shell registers its own).
  useEffect(() => {
    if (!router) return;
    requestOwner.setScreenProbe(() => {
      const { pathname } = router.state.location;
      return () => router.state.location.pathname === pathname;
    });
    return () => requestOwner.setScreenProbe(undefined);
  }, [router]);
  if (exists === false) {
    return (
      <Suspense fallback={null}>
        <NoCompanyPage />
      </Suspense>
    );
  }
  return router ? <RouterProvider router={router} /> : <DesktopShell />;
}
