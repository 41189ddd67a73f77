export const DEFAULT_PAGE_SIZE = 10;
export const SEARCH_DELAY_MS = 1000;

/** The filters of the client list as the address query keeps them (values as text). */
export type ClientListFilters = Record<string, string>;

/** Keys the list accepts in its address query; anything else is ignored. */
export const FILTER_KEYS = [
  'page',
  'pageSize',
  'search',
  'created_at__date__gte',
  'created_at__date__lte',
  'type',
  'attraction',
  'ticks',
  'individual_passport__iin',
  'ordering',
  'fleet_type',
  'fleet_work_status',
  'fleet_status',
] as const;

const PAGING = new Set(['page', 'pageSize']);

/** Filters read from the address query: unknown keys and empty values dropped, paging defaulted. */
export function readFilters(query: URLSearchParams): ClientListFilters {
  const filters: ClientListFilters = {};
  for (const key of FILTER_KEYS) {
    const value = query.get(key)?.trim();
    if (value) filters[key] = value;
  }
  filters.page = positive(filters.page, 1);
  filters.pageSize = positive(filters.pageSize, DEFAULT_PAGE_SIZE);
  return filters;
}

function positive(value: string | undefined, fallback: number): string {
  const number = Number(value);
  return String(Number.isInteger(number) && number > 0 ? number : fallback);
}

/**
 * The next filters after a change: empty values are dropped, and any change other than paging
 * starts again from page 1.
 */
export function changeFilters(current: ClientListFilters, changes: Record<string, unknown>): ClientListFilters {
  const next: ClientListFilters = { ...current };
  for (const [key, value] of Object.entries(changes)) {
    const text = value === undefined || value === null ? '' : String(value).trim();
    if (text) next[key] = text;
    else delete next[key];
  }
  if (Object.keys(changes).some((key) => !PAGING.has(key))) next.page = '1';
  return next;
}

/** The query the list request sends (paging as numbers). */
export function listParams(filters: ClientListFilters): Record<string, string | number> {
  const params: Record<string, string | number> = { ...filters };
  params.page = Number(filters.page ?? 1);
  params.pageSize = Number(filters.pageSize ?? DEFAULT_PAGE_SIZE);
  return params;
}

/** The statistics follow every filter except paging. */
export function statsParams(filters: ClientListFilters): Record<string, string> {
  return Object.fromEntries(Object.entries(filters).filter(([key]) => !PAGING.has(key)));
}

/** A stable text of a request's filters, to skip repeating an unchanged request. */
export function filtersKey(filters: Record<string, unknown>): string {
  return JSON.stringify(Object.keys(filters).sort().map((key) => [key, String(filters[key])]));
}

/** "With repeat rentals": a whole percent of all clients, "0%" when nothing is known. */
export function repeatRentalsPercent(stats: { count?: unknown; multiple?: unknown } | null | undefined): string {
  const count = Number(stats?.count);
  const multiple = Number(stats?.multiple);
  if (!count || !multiple || !Number.isFinite(count) || !Number.isFinite(multiple)) return '0%';
  return `${Math.round((multiple / count) * 100)}%`;
}
