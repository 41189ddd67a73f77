import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { core, type CoreServices } from '../../services/core';
import type { LoadingEntry } from '../../services/core/api/LoadingRegistry';
import type { TenantConnection } from '../../services/core/session/TenantService';
import type { Profile, Tenant } from '../../services/core/session/types/sessionTypes';
import { appSettings } from '../../services/core/config/appConfig';
import { applyLanguage, normalizeLanguage, rememberedLanguage } from '../../services/core/i18n/i18n';
import type { Module, PermissionIndex, Role } from '../../services/core/settings/types/accessTypes';
import { SIGNED_OUT_MODULES } from '../../services/core/settings/IntegrationsService';
import { SIGNED_OUT_ROLES } from '../../services/core/settings/PermissionsService';
import type { Constants, ConstantsMap, TenantSettings } from '../../services/core/settings/types/settingsTypes';
import { SIGNED_OUT_CONSTANTS, buildConstantsMap } from '../../services/core/settings/utils/constants';
import { buildConnectionMap, buildModuleMap, isConnected, type ConnectionMap, type ModuleMap } from '../../services/core/settings/utils/moduleChecks';
import { computeSectionFlags, initialSectionFlags, type SectionFlags } from '../../services/core/settings/utils/sectionFlags';
import { buildAccessChecks, type AccessChecks } from '../utils/accessChecks';
import { choosePointId } from '../utils/choosePointId';
import { isAppReady } from '../utils/isAppReady';
import { replayedValue } from '../../shared/utils/replayedValue';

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
  /** Null until the tenant's settings arrive. */
  settings: TenantSettings | null;
  constants: Constants | null;
  constantsMap: ConstantsMap | null;
  integrationMap: ModuleMap;
  /** The module catalogue has loaded. */
  modulesReady: boolean;
  integrationConnectionMap: ConnectionMap;
  /** Roles and the permission catalogue have loaded. */
  rolesReady: boolean;
  permissionIndex: PermissionIndex;
  flags: SectionFlags;
  access: AccessChecks;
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
  // Known at once when no session is stored: the sign-in form is then drawn on the first render.
  const [logged, setLogged] = useState<boolean | undefined>(() => replayedValue(services.auth.authorized$, undefined));
  const [profile, setProfile] = useState<Profile | null | undefined>(() => replayedValue(services.auth.profile$, undefined));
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
  const [settings, setSettings] = useState<TenantSettings | null>(null);
  const [constants, setConstants] = useState<Constants | null>(null);
  const [modules, setModules] = useState<Module[] | null>(null);
  const [roles, setRoles] = useState<Role[] | null>(null);
  const [permissionIndex, setPermissionIndex] = useState<PermissionIndex>({ codenames: {}, types: {}, models: {}, actions: {} });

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
      services.settings.config$.subscribe(setSettings),
      services.settings.constants$.subscribe((next) => setConstants(next === SIGNED_OUT_CONSTANTS ? null : next)),
      services.settings.labels$.subscribe(),
      services.integrations.integrations$.subscribe((next) => setModules(next === SIGNED_OUT_MODULES ? null : next)),
      services.permissions.groups$.subscribe((next) => setRoles(next === SIGNED_OUT_ROLES ? null : next)),
      services.permissions.permissionIndex$.subscribe(setPermissionIndex),
    ];
    return () => subscriptions.forEach((subscription) => subscription.unsubscribe());
  }, [services, i18n]);

  // The profile's own language wins over the tenant's; until either is known, the language
  // last used on this machine (dates follow the interface in every case).
  useEffect(() => {
    const language =
      normalizeLanguage(profile?.ui_settings?.language) ?? normalizeLanguage(settings?.language) ?? rememberedLanguage();
    if (language) void applyLanguage(language);
  }, [profile, settings, i18n]);

  const integrationMap = useMemo(() => buildModuleMap(modules ?? []), [modules]);
  const integrationConnectionMap = useMemo(() => buildConnectionMap(integrations), [integrations]);
  const constantsMap = useMemo(() => (constants ? buildConstantsMap(constants) : null), [constants]);
  // The profile carries its role's permission ids and type, as the checks read them.
  const role = roles?.find((entry) => entry.id === profile?.group);
  const subject = useMemo(
    () => (profile ? { ...profile, perms: role?.permissions ?? [], group_type: role?.type ?? null } : profile),
    [profile, role],
  );
  const flags = useMemo(
    () =>
      tenant && subject
        ? computeSectionFlags({
            index: permissionIndex,
            user: subject,
            currency: settings?.currency ?? tenant.currency,
            connected: (slug) => isConnected(integrationMap, integrationConnectionMap, slug),
          })
        : initialSectionFlags(),
    [tenant, subject, permissionIndex, settings, integrationMap, integrationConnectionMap],
  );
  const access = useMemo(() => buildAccessChecks(permissionIndex, subject), [permissionIndex, subject]);

  // Analytics starts once per page when both tenant and profile are known.
  useEffect(() => {
    if (tenant && profile) {
      void services.analytics.start(appSettings.analyticsKey, tenant, profile, null);
    }
  }, [tenant, profile, services]);

  const pointId = choosePointId(profile, chosenPoint, !!settings?.feature_point_clean);
  useEffect(() => services.crashReporting.setPoint(pointId ? { id: pointId } : null), [pointId, services]);

  const ready = isAppReady({ translationsReady, logged, profile, tenant, tenantRequired });

  const value = useMemo<AppContextValue>(
    () => ({
      services,
      logged,
      profile: subject,
      tenant,
      tenants,
      tenantRequired,
      integrations,
      settings,
      constants,
      constantsMap,
      integrationMap,
      modulesReady: modules !== null,
      integrationConnectionMap,
      rolesReady: roles !== null,
      permissionIndex,
      flags,
      access,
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
    // prettier-ignore
    [services, logged, subject, tenant, tenants, tenantRequired, integrations, settings, constants, constantsMap, integrationMap, modules, integrationConnectionMap, roles, permissionIndex, flags, access, loading, ready, pointId, isMobile, smallMenu, assistant, todo],
  );

  return <Context.Provider value={value}>{children}</Context.Provider>;
}
