import type { PermissionCatalogueEntry, PermissionIndex, PermissionSubject } from '../types/accessTypes';

const ACTIONS = ['add', 'change', 'delete', 'view'];

export function buildPermissionIndex(catalogue: PermissionCatalogueEntry[]): PermissionIndex {
  const index: PermissionIndex = { codenames: {}, types: {}, models: {}, actions: {} };
  for (const entry of catalogue) {
    for (const permission of entry.permissions ?? []) {
      index.codenames[permission.codename] = permission.id;
      (index.types[entry.type] ??= []).push(permission.id);
      (index.models[entry.model] ??= []).push(permission.id);
      const prefix = permission.codename.split('_')[0];
      index.actions[permission.id] = ACTIONS.includes(prefix) && permission.codename.includes('_') ? prefix : permission.codename;
    }
  }
  return index;
}

function holds(user: PermissionSubject, id: number): boolean {
  return user.perms?.includes(id) ?? false;
}

export function admin(user: PermissionSubject | null | undefined): boolean {
  return user?.is_superuser === true;
}

export function hasPerm(index: PermissionIndex, user: PermissionSubject | null | undefined, codename: string, showAdmin = true): boolean {
  if (!user) return false;
  if (showAdmin && admin(user)) return true;
  const id = index.codenames[codename];
  if (id === undefined || !user.group) return false;
  return holds(user, id);
}

export function hasTypePerm(index: PermissionIndex, user: PermissionSubject | null | undefined, section: string, showAdmin = true): boolean {
  if (showAdmin && admin(user)) return true;
  const ids = index.types[section];
  if (!user?.group || !ids) return false;
  return ids.some((id) => holds(user, id));
}

export function hasModelPerm(
  index: PermissionIndex,
  user: PermissionSubject | null | undefined,
  model: string,
  action?: string | string[],
  showAdmin = true,
): boolean {
  if (showAdmin && admin(user)) return true;
  const ids = index.models[model];
  if (!user?.group || !ids) return false;
  const wanted = action === undefined ? null : Array.isArray(action) ? action : [action];
  return ids.some((id) => holds(user, id) && (wanted === null || wanted.includes(index.actions[id])));
}
