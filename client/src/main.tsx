import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { I18nextProvider } from 'react-i18next';
import { AppRoot } from './app/components/AppRoot';
import { ThemedProviders } from './app/components/ThemedProviders';
import { createAppRouter, preloadFirstScreen } from './routers/createAppRouter';
import { core } from './services/core';
import { installFetchLoading } from './services/core/api/installFetchLoading';
import { appSettings } from './services/core/config/appConfig';
import { formatDate, formatMoney } from './services/core/formats';
import { setupDates } from './services/core/dates/setupDates';
import { installDesktopBridge, isDesktop } from './services/core/desktopHost';
import { i18next, initI18n } from './services/core/i18n/i18n';
import { Session } from './services/core/session/Session';
import { isNativeHost } from './services/core/native/nativeHost';
import { appNavigation } from './services/core/navigation';
import { installGlobalErrorHandler } from './services/core/version/installGlobalErrorHandler';
import './styles/app.css';

async function start(): Promise<void> {
  // 0. The first screen's code loads alongside the boot, not after it.
  const signedIn = !!new Session().getToken();
  const firstScreen = preloadFirstScreen(signedIn);
  // 1. Modules: translations, own-origin fetch tracking, tenant id, base URL, error listener.
  await initI18n();
  const services = core();
  installFetchLoading(services.loading);
  services.session.applyStartupTenant();
  services.session.followWindowFocus();
  installGlobalErrorHandler(() => void services.versionWatch.onChunkError());
  // 2. Theme.
  services.theme.start();
  // 3. Dates.
  setupDates();
  // 4. Crash reporting (off while its key is empty).
  services.crashReporting.init(appSettings.crashReportingKey, isDesktop() ? 'desktop' : isNativeHost() ? 'webview' : 'browser', null);
  // 5. Navigator.
  // The desktop program has tabs, each with its own navigator (the tab shell registers itself).
  const router = isDesktop() ? null : createAppRouter(window.location.protocol === 'file:');
  if (router) appNavigation.register((to, options) => void router.navigate(to, options));
  // 6. Desktop bridge: every API request goes through the host from here on.
  installDesktopBridge(services.api.http);
  services.versionWatch.start();
  if (appSettings.testHooks) {
    (window as unknown as Record<string, unknown>).__TOVU_TEST__ = {
      api: services.api,
      session: services.session,
      loading: services.loading,
      formatMoney,
      formatDate,
    };
  }
  // 7. Render. Signed out, the first render is the sign-in form itself, so its code is awaited
  // (a render before it would only draw an empty window and cost a second pass); signed in, the
  // splash shows while the session loads, so nothing waits.
  if (!signedIn) await firstScreen;
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <I18nextProvider i18n={i18next}>
        <ThemedProviders>
          <AppRoot router={router} />
        </ThemedProviders>
      </I18nextProvider>
    </StrictMode>,
  );
}

void start();
