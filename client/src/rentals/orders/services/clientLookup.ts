import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { asList } from '../../../services/core/api/utils/asList';
import type { Rating } from '../../../clients/types/Client';

/** The parts of a client record the order screen shows. */
export interface ClientSummary {
  id: number;
  name?: string | null;
  phone?: string | null;
  [key: string]: unknown;
}

export const CLIENT_PAGE_SIZE = 20;

/** A page of the tenant's clients for the picker (the clients resource's list API). */
export async function searchClients(search: string, page: number, ticks?: unknown[]): Promise<PagedList<ClientSummary>> {
  const params: Record<string, unknown> = { page, pageSize: CLIENT_PAGE_SIZE, skip_loader: true, skip_error_handling: true };
  if (search) params.search = search;
  if (ticks?.length) params.tick__in = ticks;
  return (await core().api.get<PagedList<ClientSummary>>('/v1/crm/clients/', { params })).data;
}

export async function readClient(id: number): Promise<ClientSummary> {
  return (await core().api.get<ClientSummary>(`/v1/crm/clients/${id}/`, { params: { skip_error_handling: true } })).data;
}

/**
 * The tenant's ratings with their blacklist flags and debt limits, which the constants list
 * does not carry. Read quietly: without them the block still shows the client.
 */
export async function readRatings(): Promise<Rating[]> {
  const { data } = await core().api.get('/v1/crm/clients/ticks/', { params: { pageSize: 1000, skip_loader: true, skip_error_handling: true } });
  return asList<Rating>(data) ?? [];
}
