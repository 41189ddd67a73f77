import { createMessagePresenter } from '../../shared/services/messagePresenter';
import { ModalService } from '../../shared/services/ModalService';
import { ApiClient } from './api/ApiClient';
import { IntegrationDisconnects } from './api/IntegrationDisconnects';
import { LoadingRegistry } from './api/LoadingRegistry';
import { resolveApiUrl } from './config/appConfig';
import { currentLanguage, translate } from './i18n/i18n';
import { Analytics } from './monitoring/Analytics';
import { CrashReporting } from './monitoring/CrashReporting';
import { postToNativeHost } from './native/nativeHost';
import { appNavigation } from './navigation';
import { AccountSwitcher } from './session/AccountSwitcher';
import { AuthService } from './session/AuthService';
import { InvitesService } from './session/InvitesService';
import { Session } from './session/Session';
import { IntegrationsService } from './settings/IntegrationsService';
import { PermissionsService } from './settings/PermissionsService';
import { SettingsService } from './settings/SettingsService';
import { UsersService } from './settings/UsersService';
import { TenantRequirement } from './session/TenantRequirement';
import { TenantService } from './session/TenantService';
import { ThemeService } from './theme/ThemeService';
import { VersionWatch } from './version/VersionWatch';

/** The application's services, one of each, wired together once. */
export function createCoreServices() {
  const modalService = new ModalService();
  const messages = createMessagePresenter(modalService, (to) => appNavigation.navigate(to));
  const loading = new LoadingRegistry();
  const session = new Session();
  const api = new ApiClient({
    baseURL: resolveApiUrl(),
    session,
    loading,
    messages,
    language: currentLanguage,
    translate,
  });
  const auth = new AuthService(api, session, messages);
  const tenantRequirement = new TenantRequirement();
  const tenants = new TenantService(api, session, auth, tenantRequirement);
  const integrationDisconnects = new IntegrationDisconnects();
  api.setHooks({
    onSessionEnded: () => auth.getProfile(),
    onTenantRequired: () => tenantRequirement.require(),
    onIntegrationDisconnected: (integration) => integrationDisconnects.report(integration),
    onTokenRefreshed: (access, refresh) => postToNativeHost('token', { access, refresh }),
  });
  // Everything below is a company's own data: it follows the company as well as the user.
  const signedIn$ = auth.tenantScope$;
  const settings = new SettingsService(api, signedIn$, () => void auth.logout().catch(() => auth.logoutLocal()));
  const integrations = new IntegrationsService(api, signedIn$, () => {
    settings.refreshSettings();
    tenants.listIntegrations();
  });
  const users = new UsersService(api, signedIn$);
  const permissions = new PermissionsService(api, signedIn$, () => users.listUsers());
  return {
    modalService,
    messages,
    showMessageModal: messages.showMessageModal,
    loading,
    session,
    api,
    auth,
    tenantRequirement,
    tenants,
    settings,
    integrations,
    users,
    permissions,
    invites: new InvitesService(api, 'v1/crm/invites'),
    accounts: new AccountSwitcher(session),
    integrationDisconnects,
    theme: new ThemeService(),
    versionWatch: new VersionWatch(__TOVU_BUILD__),
    crashReporting: new CrashReporting(),
    analytics: new Analytics(),
  };
}

export type CoreServices = ReturnType<typeof createCoreServices>;

let services: CoreServices | undefined;

/** The application's services (created on first use, at boot). */
export function core(): CoreServices {
  services ??= createCoreServices();
  return services;
}
