/**
 * Form-encodes query parameters: null and missing values are skipped, arrays
 * are joined with "," (so [1, 2] becomes 1%2C2), anything else becomes text.
 */
export function encodeQueryParams(params: unknown): string {
  if (params === null || params === undefined) return '';
  if (params instanceof URLSearchParams) return params.toString();
  if (typeof params !== 'object') return '';
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(params as Record<string, unknown>)) {
    if (value === null || value === undefined) continue;
    query.append(name, Array.isArray(value) ? value.join(',') : String(value));
  }
  return query.toString();
}
