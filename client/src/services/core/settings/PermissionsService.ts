import { Observable, combineLatest, map } from 'rxjs';
import type { ApiClient } from '../api/ApiClient';
import { cachedResource } from '../api/cachedResource';
import { ResourceService } from '../api/ResourceService';
import { asList } from '../api/utils/asList';
import type { PermissionCatalogueEntry, PermissionIndex, Role } from './types/accessTypes';
import { buildPermissionIndex } from './utils/permissionChecks';

const QUIET = { skip_error_handling: true } as const;

/** The roles while signed out (compare by identity: a failed load gives a fresh empty list). */
export const SIGNED_OUT_ROLES: readonly Role[] = Object.freeze([]);

/** Roles and the permission catalogue; a failure leaves them empty (only owners pass checks). */
export class PermissionsService extends ResourceService<Role> {
  readonly groups$: Observable<Role[]>;
  readonly permissions$: Observable<PermissionCatalogueEntry[]>;
  readonly permissionIndex$: Observable<PermissionIndex>;
  readonly ready$: Observable<boolean>;
  private readonly roles;
  private readonly catalogue;

  constructor(
    api: ApiClient,
    signedIn$: Observable<unknown>,
    private readonly reloadUsers: () => void,
  ) {
    super(api, 'v1/crm/permissions');
    this.roles = cachedResource<Role[]>(
      signedIn$,
      async () => asList<Role>((await api.get(this.getUrl('groups'), { params: QUIET })).data) ?? [],
      SIGNED_OUT_ROLES as Role[],
      () => [],
    );
    this.catalogue = cachedResource<PermissionCatalogueEntry[]>(
      signedIn$,
      async () => asList<PermissionCatalogueEntry>((await api.get(this.getUrl(), { params: QUIET })).data) ?? [],
      [],
    );
    this.groups$ = this.roles.stream$;
    this.permissions$ = this.catalogue.stream$;
    this.permissionIndex$ = this.permissions$.pipe(map(buildPermissionIndex));
    this.ready$ = combineLatest([this.groups$, this.permissions$]).pipe(map(() => true));
  }

  loadGroups(): void {
    this.roles.reload();
  }

  loadPermissions(): void {
    this.catalogue.reload();
  }

  async getGroup(id: number): Promise<Role> {
    return (await this.api.get<Role>(this.getUrl(`groups/${id}`))).data;
  }

  async postGroup(fields: Partial<Role>): Promise<Role> {
    const { data } = await this.api.post<Role>(this.getUrl('groups'), fields);
    this.loadGroups();
    this.loadPermissions();
    return data;
  }

  async patchGroup(id: number, fields: Partial<Role>): Promise<Role> {
    const { data } = await this.api.patch<Role>(this.getUrl(`groups/${id}`), fields);
    this.afterRoleChange();
    return data;
  }

  async deleteGroup(id: number): Promise<void> {
    await this.api.delete(this.getUrl(`groups/${id}`));
    this.afterRoleChange();
  }

  private afterRoleChange(): void {
    this.loadGroups();
    this.loadPermissions();
    this.reloadUsers();
  }
}
