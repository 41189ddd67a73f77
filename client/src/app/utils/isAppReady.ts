import type { Profile, Tenant } from '../../services/core/session/types/sessionTypes';

export interface ReadinessInput {
  translationsReady: boolean;
  logged: boolean | undefined;
  profile: Profile | null | undefined;
  tenant: Tenant | null | undefined;
  tenantRequired: boolean;
}

/**
 * Not ready while translations load, or while the signed-in state is not known to be false,
 * the profile is not known to be absent, and either the profile or (with a profile and no
 * tenant requirement) the tenant is still loading.
 */
export function isAppReady({ translationsReady, logged, profile, tenant, tenantRequired }: ReadinessInput): boolean {
  if (!translationsReady) return false;
  if (logged === false || profile === null) return true;
  const profileLoading = profile === undefined;
  const tenantLoading = !!profile && !tenantRequired && tenant === undefined;
  return !(profileLoading || tenantLoading);
}
