import { useEffect, useRef, useState } from 'react';
import { tenantNeedsSetup } from '../../services/core/session/utils/tenantNeedsSetup';
import type { Profile, Tenant } from '../../services/core/session/types/sessionTypes';

export const onboardingKey = (tenantId: number | string) => `onboarding_v1_${tenantId}`;

/**
 * Whether the company set-up overlay is open: once per tenant, for a user who is not service
 * staff, while the company still needs its set-up and it was not completed on this machine.
 */
export function useCompanySetup(tenant: Tenant | null | undefined, profile: Profile | null | undefined) {
  const [open, setOpen] = useState(false);
  const shownFor = useRef<number | null>(null);

  useEffect(() => {
    if (!tenant || !profile || profile.is_support) return;
    if (shownFor.current === tenant.id) return;
    if (localStorage.getItem(onboardingKey(tenant.id))) return;
    if (!tenantNeedsSetup(tenant)) return;
    shownFor.current = tenant.id;
    setOpen(true);
  }, [tenant, profile]);

  const complete = () => {
    if (tenant) localStorage.setItem(onboardingKey(tenant.id), '1');
    setOpen(false);
  };
  return { open, close: () => setOpen(false), complete };
}
