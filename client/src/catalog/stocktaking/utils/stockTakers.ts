import { hasTypePerm } from '../../../services/core/settings/utils/permissionChecks';
import type { PermissionIndex, Role } from '../../../services/core/settings/types/accessTypes';
import type { StaffUser } from '../../../services/core/settings/UsersService';

/** Staff who may check units: superusers and those whose role holds a stock-taking permission. */
export function stockTakers(users: StaffUser[], roles: Role[], index: PermissionIndex): StaffUser[] {
  const permsOf = new Map(roles.map((role) => [role.id, role.permissions ?? []]));
  return users.filter(
    (user) =>
      !user.is_sublease &&
      user.is_active !== false &&
      hasTypePerm(index, { is_superuser: user.is_superuser, group: user.group, perms: user.group ? permsOf.get(user.group) : [] }, 'inventorization'),
  );
}

/** Staff the history filters by: everyone who is not a sublease partner. */
export function staffNotPartners(users: StaffUser[]): StaffUser[] {
  return users.filter((user) => !user.is_sublease);
}
