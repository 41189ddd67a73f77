/**
 * The first human text in an error body: a string as it is, the first element of a list, the
 * value of an object's first key, looked into recursively.
 */
export function firstBodyText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (Array.isArray(value)) return value.length ? firstBodyText(value[0]) : '';
  if (typeof value === 'object') {
    const keys = Object.keys(value as object);
    return keys.length ? firstBodyText((value as Record<string, unknown>)[keys[0]]) : '';
  }
  return '';
}
