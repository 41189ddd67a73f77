/** A plain array or the `results` of a paged answer; undefined for anything else. */
export function asList<T>(data: unknown): T[] | undefined {
  if (Array.isArray(data)) return data as T[];
  const results = (data as { results?: unknown } | null)?.results;
  return Array.isArray(results) ? (results as T[]) : undefined;
}
