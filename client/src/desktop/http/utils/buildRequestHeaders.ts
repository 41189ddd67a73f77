// axios keeps per-method header groups beside the headers themselves.
const HEADER_GROUPS = new Set(['common', 'get', 'post', 'put', 'patch', 'delete', 'head', 'options']);

type HeaderSource = Record<string, unknown> | null | undefined;

function copyInto(target: Record<string, string>, source: unknown, skipGroups: boolean): void {
  if (!source || typeof source !== 'object') return;
  for (const [name, value] of Object.entries(source as Record<string, unknown>)) {
    if (skipGroups && HEADER_GROUPS.has(name)) continue;
    // null drops a header; so does false, which is how axios unsets one.
    if (value === null || value === undefined || value === false) {
      delete target[name];
      continue;
    }
    if (typeof value === 'object' && !Array.isArray(value)) continue;
    target[name] = String(value);
  }
}

/**
 * The headers a request is sent with: the shared group, then the method's
 * group, then the request's own headers, later ones winning. Multipart bodies
 * lose any configured content type (the transport writes the boundary), and
 * every request presents itself as coming from the account site.
 */
export function buildRequestHeaders(
  headers: HeaderSource,
  method: string,
  isMultipart: boolean,
  accountOrigin: string,
): Record<string, string> {
  const result: Record<string, string> = {};
  if (headers) {
    copyInto(result, headers.common, false);
    copyInto(result, headers[method.toLowerCase()], false);
    copyInto(result, headers, true);
  }
  if (isMultipart) {
    delete result['Content-Type'];
    delete result['content-type'];
  }
  for (const name of Object.keys(result)) {
    const lower = name.toLowerCase();
    if (lower === 'origin' || lower === 'referer') delete result[name];
  }
  result.Origin = accountOrigin;
  result.Referer = `${accountOrigin}/`;
  return result;
}
