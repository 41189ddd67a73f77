import { Outlet } from 'react-router-dom';
import { WindowModalLayer } from '../../shared/components/WindowModalLayer';
import { AppContextProvider, useAppContext } from '../context/AppContext';
import { useShellNavigationEffects } from '../hooks/useShellNavigationEffects';
import { BootSplash } from './BootSplash';
import { BuildLabel } from './BuildLabel';
import { CompanySetupOverlay } from './CompanySetupOverlay';
import { PageTitleWriter } from './PageTitleWriter';
import { TenantRequiredPanel } from './TenantRequiredPanel';
import { TopProgressBar } from './TopProgressBar';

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
      {ready && (logged && tenantRequired ? <TenantRequiredPanel /> : <Outlet />)}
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
