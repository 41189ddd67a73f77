import type { Tenant } from '../types/sessionTypes';

/** A company that still needs its set-up: no name, the placeholder name, or no type. */
export function tenantNeedsSetup(tenant: Partial<Tenant> | null | undefined): boolean {
  if (!tenant) return false;
  const name = (tenant.name ?? '').trim();
  return name === '' || name === 'Новая компания' || tenant.type === null || tenant.type === undefined;
}
