import { Suspense, lazy } from 'react';
import { Outlet } from 'react-router-dom';
import { WindowModalLayer } from '../../shared/components/WindowModalLayer';
import { AppContextProvider, useAppContext } from '../context/AppContext';
import { useShellNavigationEffects } from '../hooks/useShellNavigationEffects';
import { BootSplash } from './BootSplash';
import { BuildLabel } from './BuildLabel';
import { CompanySetupOverlay } from './CompanySetupOverlay';
import { PageTitleWriter } from './PageTitleWriter';
import { TopProgressBar } from './TopProgressBar';

// Only for an account that must pick a company first: kept out of the start-up bundle.
const TenantRequiredPanel = lazy(() => import('./TenantRequiredPanel').then((m) => ({ default: m.TenantRequiredPanel })));

function ShellBody() {
  const { ready, logged, tenantRequired, services } = useAppContext();
  useShellNavigationEffects();
  const signOutFromSplash = () => {
    services.tenantRequirement.clear();
    services.auth.logoutLocal();
  };
  return (
    <>
      <TopProgressBar />
      <PageTitleWriter />
      {ready && (logged && tenantRequired ? (
        <Suspense fallback={null}>
          <TenantRequiredPanel />
        </Suspense>
      ) : <Outlet />)}
      {ready && logged && !tenantRequired && <CompanySetupOverlay />}
      <BootSplash ready={ready} onSignOut={signOutFromSplash} />
      <WindowModalLayer service={services.modalService} />
      <BuildLabel />
    </>
  );
}

/** The root of every route: application context, splash, modal stack. */
export function RootLayout() {
  return (
    <AppContextProvider>
      <ShellBody />
    </AppContextProvider>
  );
}
