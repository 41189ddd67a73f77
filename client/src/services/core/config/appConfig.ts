/** What the host (or the test server) injects before any page script runs. */
export interface InjectedConfig {
  apiUrl?: string;
  accountOrigin?: string;
  version?: string;
  /** Exposes a handle for browser tests; the desktop host never sets it. */
  testHooks?: boolean;
}

declare global {
  interface Window {
    __TOVU_CONFIG__?: InjectedConfig;
    /** Set only by an embedding mobile host. */
    BACKEND_HOST?: string;
    NATIVE?: boolean;
  }
}

const DEFAULT_API_URL = 'http://127.0.0.1:8787';
const DEFAULT_ACCOUNT_ORIGIN = 'https://app.tovu.cloud';

function injected(): InjectedConfig {
  return (typeof window !== 'undefined' && window.__TOVU_CONFIG__) || {};
}

function env(name: string): string {
  const value = (import.meta.env as Record<string, string | undefined>)[name];
  return typeof value === 'string' ? value : '';
}

/** The service's API origin: mobile host, then the injected config, then the build setting. */
export function resolveApiUrl(): string {
  if (typeof window !== 'undefined' && window.BACKEND_HOST) return window.BACKEND_HOST;
  return injected().apiUrl || env('VITE_TOVU_API_URL') || DEFAULT_API_URL;
}

/**
 * Settings of this build. Keys of outside services are empty by default, which switches the
 * matching feature off.
 */
export const appSettings = {
  get accountOrigin(): string {
    return injected().accountOrigin || env('VITE_TOVU_ACCOUNT_ORIGIN') || DEFAULT_ACCOUNT_ORIGIN;
  },
  /** The service's web sign-in page (the "create a company" link). */
  get signInPageUrl(): string {
    return env('VITE_TOVU_SIGNIN_URL') || `${this.accountOrigin}/auth`;
  },
  /** The service's web registration page opened from the desktop program. */
  get registrationPageUrl(): string {
    return env('VITE_TOVU_REGISTER_URL') || `${this.accountOrigin}/auth/register`;
  },
  get supportUrl(): string {
    return env('VITE_TOVU_SUPPORT_URL');
  },
  get crashReportingKey(): string {
    return env('VITE_TOVU_SENTRY_DSN');
  },
  get analyticsKey(): string {
    return env('VITE_TOVU_AMPLITUDE_KEY');
  },
  get turnstileSiteKey(): string {
    return env('VITE_TOVU_TURNSTILE_SITE_KEY');
  },
  get offerUrl(): string {
    return env('VITE_TOVU_OFFER_URL') || `${this.accountOrigin}/legal/offer`;
  },
  get privacyUrl(): string {
    return env('VITE_TOVU_PRIVACY_URL') || `${this.accountOrigin}/legal/privacy`;
  },
  get testHooks(): boolean {
    return injected().testHooks === true;
  },
};
