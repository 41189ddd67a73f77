import type { PermissionIndex, PermissionSubject } from '../types/accessTypes';
import { hasModelPerm, hasTypePerm } from './permissionChecks';

export const SECTION_FLAGS = [
  'ORDER', 'FUNNEL', 'TODO', 'WORKSHOP', 'SHOP', 'EXPENSE', 'CALENDAR', 'CLIENT', 'METRICS', 'MAINTENANCE',
  'INVENTORIZATION', 'DELIVERY', 'DOCUMENT_SIGN', 'PRODUCT', 'INTEGRATIONS_GRS', 'INTEGRATIONS_SMS',
  'INTEGRATIONS_WIALON', 'INTEGRATIONS_WAZZUP', 'INTEGRATIONS_WIDGET', 'INTEGRATIONS_RINGOSTAT',
  'INTEGRATIONS_BINOTEL', 'INTEGRATIONS_MY_WEBSITE', 'INTEGRATIONS', 'USERS', 'SETTINGS', 'AUDIT',
] as const;

export type SectionFlag = (typeof SECTION_FLAGS)[number];
export type SectionFlags = Record<SectionFlag, boolean>;

export interface FlagInputs {
  index: PermissionIndex;
  user: (PermissionSubject & { is_staff?: boolean }) | null | undefined;
  currency: string | null | undefined;
  connected(slug: string): boolean;
}

/** Before the tenant and the profile are known: nothing but the integrations catalogue. */
export function initialSectionFlags(): SectionFlags {
  const flags = Object.fromEntries(SECTION_FLAGS.map((flag) => [flag, false])) as SectionFlags;
  flags.INTEGRATIONS = true;
  return flags;
}

/** Which sections the user sees: the role's rights and the tenant's connected modules. */
export function computeSectionFlags({ index, user, currency, connected }: FlagInputs): SectionFlags {
  const section = (type: string) => hasTypePerm(index, user, type);
  const ORDER = section('order') && connected('rent');
  const SHOP = section('shop') && connected('shop');
  return {
    ORDER,
    FUNNEL: section('funnel') && connected('funnel'),
    TODO: section('todo'),
    WORKSHOP: section('workshop') && connected('workshop'),
    SHOP,
    EXPENSE: section('finance') && connected('finance'),
    CALENDAR: connected('calendar'),
    CLIENT: section('client') && connected('client'),
    METRICS: section('metrics') && (SHOP || ORDER),
    MAINTENANCE: hasModelPerm(index, user, 'inventorymaintenance') && connected('maintenance'),
    INVENTORIZATION: section('inventorization') && connected('inventorization'),
    DELIVERY: section('delivery') && connected('delivery'),
    DOCUMENT_SIGN: section('document') && connected('sign'),
    PRODUCT: section('product') && connected('assets'),
    INTEGRATIONS_GRS: connected('gps'),
    INTEGRATIONS_SMS: connected('sms'),
    INTEGRATIONS_WIALON: connected('wialon'),
    INTEGRATIONS_WAZZUP: connected('wazzup'),
    INTEGRATIONS_WIDGET: connected('widget'),
    INTEGRATIONS_RINGOSTAT: connected('ringostat'),
    INTEGRATIONS_BINOTEL: connected('binotel'),
    INTEGRATIONS_MY_WEBSITE: connected('website'),
    INTEGRATIONS: currency === 'KZT',
    USERS: user?.is_superuser === true,
    SETTINGS: user?.is_staff === true || user?.is_superuser === true,
    AUDIT: section('audit'),
  };
}
