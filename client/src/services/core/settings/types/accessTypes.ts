export interface Module {
  id: number;
  slug: string | null;
  code: string;
  name: string;
  icon?: string;
  comment?: string;
  category?: string;
  extra?: {
    fields?: string[];
    specs?: { name: string; label: string }[];
    link?: string;
    manual?: string;
    [key: string]: unknown;
  };
  [key: string]: unknown;
}

export interface ModuleConnection {
  id: number;
  integration: number;
  connected: boolean;
}

export interface PermissionEntry {
  id: number;
  codename: string;
}

export interface PermissionCatalogueEntry {
  type: string;
  model: string;
  app_label?: string;
  permissions: PermissionEntry[];
}

export interface Role {
  id: number;
  name: string;
  type?: string | null;
  permissions: number[];
}

export interface PermissionIndex {
  codenames: Record<string, number>;
  types: Record<string, number[]>;
  models: Record<string, number[]>;
  actions: Record<number, string>;
}

/** Who the checks are about: the profile fields they read plus the role's permission ids. */
export interface PermissionSubject {
  is_superuser?: boolean;
  group?: number | null;
  perms?: number[];
}
