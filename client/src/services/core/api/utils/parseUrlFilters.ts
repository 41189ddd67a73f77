export type UrlFilterValue = string | boolean | string[];

/** List filters read back from the page address: "a,b" → list, "true"/"false" → boolean. */
export function parseUrlFilters(search: string | URLSearchParams): Record<string, UrlFilterValue> {
  const params = typeof search === 'string' ? new URLSearchParams(search) : search;
  const filters: Record<string, UrlFilterValue> = {};
  params.forEach((value, key) => {
    if (value.includes(',')) filters[key] = value.split(',');
    else if (value === 'true') filters[key] = true;
    else if (value === 'false') filters[key] = false;
    else filters[key] = value;
  });
  return filters;
}

/** The query string that keeps list filters in the page address (empty values left out). */
export function stringifyUrlFilters(filters: Record<string, unknown>): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(filters)) {
    if (value === undefined || value === null || value === '') continue;
    if (Array.isArray(value)) {
      if (value.length) params.set(key, value.join(','));
    } else {
      params.set(key, String(value));
    }
  }
  return params.toString();
}
