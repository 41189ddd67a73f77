import { encodeQueryParams } from './encodeQueryParams';

const ABSOLUTE_URL = /^https?:\/\//i;

/**
 * The full URL of a request: a relative URL is joined to the base with exactly
 * one slash; query parameters are appended with "?" or "&".
 */
export function buildRequestUrl(baseURL: string | undefined, url: string | undefined, params?: unknown): string {
  const base = (baseURL ?? '').replace(/\/+$/, '');
  let full = url ?? '';
  if (!ABSOLUTE_URL.test(full) && base) full = `${base}/${full.replace(/^\/+/, '')}`;
  const query = encodeQueryParams(params);
  if (!query) return full;
  return `${full}${full.includes('?') ? '&' : '?'}${query}`;
}
