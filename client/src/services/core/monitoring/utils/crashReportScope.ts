import type { Profile, Tenant } from '../../session/types/sessionTypes';
import { displayName, userRole } from '../../session/utils/displayName';

export interface ReportScope {
  tags: Record<string, string | number | boolean | undefined>;
  context: Record<string, unknown>;
}

export function crashEnvironment(hostname: string): 'staging' | 'production' {
  return hostname.includes('stage') ? 'staging' : 'production';
}

/** The user as the crash reports name them. */
export function userScope(profile: Profile, groupType?: string): ReportScope & { user: Record<string, unknown> } {
  const role = userRole(profile);
  return {
    user: { id: profile.id, username: displayName(profile), email: profile.email, role },
    tags: { 'user.id': profile.id, 'user.role': role, 'user.group': profile.group ?? undefined },
    context: {
      id: profile.id,
      name: displayName(profile),
      email: profile.email,
      role,
      group: profile.group,
      group_type: groupType,
      point: profile.point,
      points: profile.points?.length ?? 0,
      is_active: profile.is_active,
      last_login: profile.last_login,
    },
  };
}

export function tenantScope(tenant: Tenant): ReportScope {
  return {
    tags: {
      'tenant.id': tenant.id,
      'tenant.name': tenant.name,
      'tenant.type': tenant.type_code,
      'tenant.country': tenant.country,
      'tenant.currency': tenant.currency,
    },
    context: {
      id: tenant.id,
      name: tenant.name,
      type_code: tenant.type_code,
      country: tenant.country,
      currency: tenant.currency,
      created_at: tenant.created_at,
    },
  };
}

/** Events that say nothing about our code: an expired session or a stale chunk. */
export function isIgnoredCrash(error: unknown): boolean {
  const message = String((error as { message?: unknown } | null)?.message ?? error ?? '');
  if (/ResizeObserver loop|Non-Error promise rejection captured/.test(message)) return true;
  if (/Failed to fetch dynamically imported module|Importing a module script failed|Loading chunk \S+ failed/.test(message)) return true;
  const response = (error as { response?: { status?: number; data?: { code?: unknown } } } | null)?.response;
  if (response?.status === 401) return true;
  const code = response?.data?.code;
  return code === 'token_not_valid' || code === 'user_not_found';
}
