export const UPLOAD_LIMIT_BYTES = 25 * 1024 * 1024;

function binarySize(value: unknown): number {
  if (typeof Blob !== 'undefined' && value instanceof Blob) return value.size;
  if (value instanceof ArrayBuffer) return value.byteLength;
  if (ArrayBuffer.isView(value)) return value.byteLength;
  return 0;
}

function headerValue(headers: unknown, name: string): string {
  if (!headers || typeof headers !== 'object') return '';
  const getter = (headers as { get?: (n: string) => unknown }).get;
  if (typeof getter === 'function') {
    const value = getter.call(headers, name);
    if (value) return String(value);
  }
  for (const [key, value] of Object.entries(headers as Record<string, unknown>)) {
    if (key.toLowerCase() === name.toLowerCase() && value) return String(value);
  }
  return '';
}

/**
 * Bytes an upload would send: the file and binary parts of form data, or the body of an
 * octet-stream request. Anything else counts as 0.
 */
export function uploadSize(data: unknown, headers: unknown): number {
  const contentType = headerValue(headers, 'Content-Type').toLowerCase();
  if ((typeof FormData !== 'undefined' && data instanceof FormData) || contentType.startsWith('multipart/form-data')) {
    if (typeof FormData === 'undefined' || !(data instanceof FormData)) return 0;
    let total = 0;
    data.forEach((part) => {
      total += binarySize(part);
    });
    return total;
  }
  if (contentType.startsWith('application/octet-stream')) {
    return binarySize(data) || Number((data as { size?: unknown } | null)?.size) || 0;
  }
  return 0;
}
