import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { StaffUser } from '../../../services/core/settings/UsersService';

/** Kinds of record a comment can link to, with the list each is searched in. */
export const RECORD_KINDS: Record<string, string> = {
  client: '/v1/crm/clients/',
  orderrequest: '/v1/crm/requests/',
  inventory: '/v1/crm/inventories/',
  inventorygroup: '/v1/crm/groups/',
  inventoryset: '/v1/crm/inventories/sets/',
  service: '/v1/crm/services/',
  lead: '/v1/sales/leads/',
  workshoptask: '/v1/workshop/tasks/',
  documentv2: '/v2/documents/',
};

export const RECORD_PAGE_SIZE = 20;
export const RECORD_SEARCH_DELAY_MS = 250;

export type LinkRecord = { id: number; name?: string | null; unique_id?: string | null; client?: unknown; client_name?: string | null; [key: string]: unknown };

type Translate = (key: string, values?: Record<string, unknown>) => string;

const clientName = (record: LinkRecord) =>
  record.client_name || (record.client && typeof record.client === 'object' ? (record.client as { name?: string }).name : undefined) || '';

/** How a linked record is named in the text and in chips. */
export function recordLabel(kind: string, record: LinkRecord, t: Translate): string {
  switch (kind) {
    case 'inventory':
      return record.name ? (record.unique_id ? `${record.name} (${record.unique_id})` : record.name) : `#${record.id}`;
    case 'orderrequest':
      return t('composer.repr.orderrequest', { id: record.id });
    case 'inventoryset':
    case 'documentv2':
      return record.name || t(`composer.repr.${kind}`, { id: record.id });
    case 'lead': {
      const name = clientName(record);
      return name ? t('composer.repr.lead_named', { id: record.id, name }) : t('composer.repr.lead', { id: record.id });
    }
    default:
      return record.name || `#${record.id}`;
  }
}

/** One page of a kind's list matching the search text; failures stay quiet (the list stays). */
export async function searchRecords(api: ApiClient, kind: string, search: string, page: number): Promise<PagedList<LinkRecord>> {
  const { data } = await api.get<PagedList<LinkRecord>>(RECORD_KINDS[kind], {
    params: { search, page, pageSize: RECORD_PAGE_SIZE, skip_error_handling: true, skip_loader: true },
  });
  return data;
}

export const userName = (user: Pick<StaffUser, 'first_name' | 'last_name' | 'email' | 'phone'>) =>
  [user.first_name, user.last_name].filter(Boolean).join(' ') || user.email || user.phone || '';

/** Colleagues who can be mentioned: active staff other than oneself, matching the typed text. */
export function mentionable(users: StaffUser[], selfId: number | undefined, query: string): StaffUser[] {
  const text = query.trim().toLowerCase();
  return users.filter(
    (user) => user.id !== selfId && user.is_active !== false && !user.is_sublease && (!text || userName(user).toLowerCase().includes(text)),
  );
}
