import type { PermissionIndex, PermissionSubject } from '../../services/core/settings/types/accessTypes';
import { admin, hasModelPerm, hasPerm, hasTypePerm } from '../../services/core/settings/utils/permissionChecks';

export interface AccessChecks {
  admin(user?: PermissionSubject | null): boolean;
  hasPerm(codename: string, user?: PermissionSubject | null, showAdmin?: boolean): boolean;
  hasTypePerm(section: string, user?: PermissionSubject | null, showAdmin?: boolean): boolean;
  hasModelPerm(model: string, action?: string | string[], user?: PermissionSubject | null, showAdmin?: boolean): boolean;
}

/** The permission checks bound to the loaded catalogue, about the signed-in user unless told. */
export function buildAccessChecks(index: PermissionIndex, current: PermissionSubject | null | undefined): AccessChecks {
  return {
    admin: (user = current) => admin(user),
    hasPerm: (codename, user = current, showAdmin = true) => hasPerm(index, user, codename, showAdmin),
    hasTypePerm: (section, user = current, showAdmin = true) => hasTypePerm(index, user, section, showAdmin),
    hasModelPerm: (model, action, user = current, showAdmin = true) => hasModelPerm(index, user, model, action, showAdmin),
  };
}
