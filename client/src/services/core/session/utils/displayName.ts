import type { Profile } from '../types/sessionTypes';

/** The first two non-empty of last name, first name, e-mail, phone. */
export function displayName(user: Partial<Profile> | null | undefined): string {
  if (!user) return '';
  return [user.last_name, user.first_name, user.email, user.phone]
    .map((part) => (typeof part === 'string' ? part.trim() : ''))
    .filter(Boolean)
    .slice(0, 2)
    .join(' ');
}

/** "superuser", "staff", "sublease" or "user": the first flag that holds. */
export function userRole(user: Partial<Profile> | null | undefined): 'superuser' | 'staff' | 'sublease' | 'user' {
  if (user?.is_superuser) return 'superuser';
  if (user?.is_staff) return 'staff';
  if (user?.is_sublease) return 'sublease';
  return 'user';
}

export function isSubleaseOnly(user: Partial<Profile> | null | undefined): boolean {
  return !!user?.is_sublease && !user.is_staff && !user.is_superuser;
}
