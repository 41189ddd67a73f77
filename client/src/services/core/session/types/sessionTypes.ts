export interface TokenObject {
  access: string;
  refresh: string;
  tenant_id?: string | number | null;
  [key: string]: unknown;
}

export interface Profile {
  id: number;
  email?: string;
  phone?: string;
  first_name?: string;
  last_name?: string;
  is_superuser?: boolean;
  is_staff?: boolean;
  is_sublease?: boolean;
  is_support?: boolean;
  is_active?: boolean;
  group?: number | null;
  point?: number | null;
  points?: number[];
  last_login?: string | null;
  ui_settings?: { language?: string; pinned_nav?: string; [key: string]: unknown } | null;
  [key: string]: unknown;
}

export interface Tenant {
  id: number;
  name: string;
  logo?: string | null;
  type?: number | null;
  type_code?: string;
  country?: string;
  currency?: string;
  created_at?: string;
  [key: string]: unknown;
}

/** A remembered account for quick switching: who, not their tokens. */
export interface SavedAccount {
  email: string;
  name?: string;
}
