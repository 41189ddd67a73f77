import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import dayjs from 'dayjs';
import { core, type CoreServices } from '../../services/core';
import type { LoadingEntry } from '../../services/core/api/LoadingRegistry';
import type { TenantConnection } from '../../services/core/session/TenantService';
import type { Profile, Tenant } from '../../services/core/session/types/sessionTypes';
import { appSettings } from '../../services/core/config/appConfig';
import { normalizeLanguage } from '../../services/core/i18n/i18n';
import { toast } from '../../shared/services/toast';
import { choosePointId } from '../utils/choosePointId';
import { isAppReady } from '../utils/isAppReady';

export interface AppContextValue {
  services: CoreServices;
  /** Unknown (undefined) until the first profile answer. */
  logged: boolean | undefined;
  /** Undefined while loading, null when nobody is signed in. */
  profile: Profile | null | undefined;
  /** Undefined while loading, null when there is none. */
  tenant: Tenant | null | undefined;
  tenants: Tenant[];
  tenantRequired: boolean;
  integrations: TenantConnection[];
  settings: Record<string, unknown> | null;
  loading: LoadingEntry[];
  ready: boolean;
  point: number | null;
  pointId: number | null;
  setPointId(id: number | null): void;
  isMobile: boolean;
  smallMenu: boolean;
  setSmallMenu(value: boolean): void;
  assistant: boolean;
  setAssistant(value: boolean): void;
  todo: boolean;
  setTodo(value: boolean): void;
  isTaxi: boolean;
}

const Context = createContext<AppContextValue | null>(null);

export function useAppContext(): AppContextValue {
  const value = useContext(Context);
  if (!value) throw new Error('useAppContext outside AppContextProvider');
  return value;
}

const NARROW_QUERY = '(max-width: 768px)';

function useNarrowWindow(): boolean {
  const [narrow, setNarrow] = useState(() => window.matchMedia?.(NARROW_QUERY).matches ?? false);
  useEffect(() => {
    const media = window.matchMedia?.(NARROW_QUERY);
    if (!media) return;
    const onChange = () => setNarrow(media.matches);
    media.addEventListener?.('change', onChange);
    return () => media.removeEventListener?.('change', onChange);
  }, []);
  return narrow;
}

/** The state every screen reads: session, tenant and reference data. */
export function AppContextProvider({ children }: { children: ReactNode }) {
  const services = core();
  const { i18n, ready: translationsReady } = useTranslation();
  const [logged, setLogged] = useState<boolean | undefined>(undefined);
  const [profile, setProfile] = useState<Profile | null | undefined>(undefined);
  const [tenant, setTenant] = useState<Tenant | null | undefined>(undefined);
  const [tenants, setTenants] = useState<Tenant[]>([]);
  const [tenantRequired, setTenantRequired] = useState(services.tenantRequirement.required);
  const [integrations, setIntegrations] = useState<TenantConnection[]>([]);
  const [loading, setLoading] = useState<LoadingEntry[]>([]);
  const [chosenPoint, setPointId] = useState<number | null>(null);
  const [smallMenu, setSmallMenuState] = useState(() => localStorage.getItem('aside-menu') === 'true');
  const [assistant, setAssistant] = useState(false);
  const [todo, setTodo] = useState(false);
  const isMobile = useNarrowWindow();

  useEffect(() => {
    const subscriptions = [
      services.auth.authorized$.subscribe(setLogged),
      services.auth.userId$.subscribe((userId) => {
        // Another account signed in: its tenant is unknown until it loads.
        if (userId !== null) setTenant(undefined);
      }),
      services.auth.profile$.subscribe((next) => {
        setProfile(next);
        services.crashReporting.setProfile(next);
      }),
      services.loading.loading$.subscribe(setLoading),
      services.tenants.tenants$.subscribe(setTenants),
      services.tenantRequirement.required$.subscribe(setTenantRequired),
      services.tenants.tenant$.subscribe((next) => {
        setTenant(next);
        services.crashReporting.setTenant(next);
      }),
      services.tenants.integrations$.subscribe(setIntegrations),
      services.integrationDisconnects.disconnected$.subscribe((integration) => {
        const name =
          (integration as { name?: string } | null)?.name ??
          (typeof integration === 'string' ? integration : JSON.stringify(integration));
        toast.error(i18n.t('integration.disconnected.toast', { name }));
        services.tenants.listIntegrations();
      }),
    ];
    return () => subscriptions.forEach((subscription) => subscription.unsubscribe());
  }, [services, i18n]);

  // The profile's own language wins over the tenant's.
  useEffect(() => {
    const language = normalizeLanguage(profile?.ui_settings?.language);
    if (language && language !== i18n.language) {
      void i18n.changeLanguage(language);
      dayjs.locale(language === 'kk' ? 'ru' : language);
    }
  }, [profile, i18n]);

  // Analytics starts once per page when both tenant and profile are known.
  useEffect(() => {
    if (tenant && profile) {
      void services.analytics.start(appSettings.analyticsKey, tenant, profile, null);
    }
  }, [tenant, profile, services]);

  const pointId = choosePointId(profile, chosenPoint, false);
  useEffect(() => services.crashReporting.setPoint(pointId ? { id: pointId } : null), [pointId, services]);

  const ready = isAppReady({ translationsReady, logged, profile, tenant, tenantRequired });

  const value = useMemo<AppContextValue>(
    () => ({
      services,
      logged,
      profile,
      tenant,
      tenants,
      tenantRequired,
      integrations,
      settings: null,
      loading,
      ready,
      point: profile?.point ?? null,
      pointId,
      setPointId,
      isMobile,
      smallMenu,
      setSmallMenu: (small: boolean) => {
        localStorage.setItem('aside-menu', String(small));
        setSmallMenuState(small);
      },
      assistant,
      setAssistant,
      todo,
      setTodo,
      isTaxi: tenant?.type_code === 'taxi',
    }),
    [services, logged, profile, tenant, tenants, tenantRequired, integrations, loading, ready, pointId, isMobile, smallMenu, assistant, todo],
  );

  return <Context.Provider value={value}>{children}</Context.Provider>;
}
