/**
 * The first human text in an error body: a string as it is, the first element of a list, the
 * value of an object's first key, looked into recursively. An error body's `code` is a
 * machine code, not a text for people, so it is passed over when the body says more.
 */
export function firstBodyText(value: unknown, topLevel = true): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (Array.isArray(value)) return value.length ? firstBodyText(value[0], false) : '';
  if (typeof value === 'object') {
    let keys = Object.keys(value as object);
    if (topLevel && keys.length > 1) keys = keys.filter((key) => key !== 'code');
    return keys.length ? firstBodyText((value as Record<string, unknown>)[keys[0]], false) : '';
  }
  return '';
}
