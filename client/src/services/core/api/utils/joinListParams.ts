/** List values in a query are sent as one parameter with the elements joined by ",". */
export function joinListParams(params: Record<string, unknown> | undefined): Record<string, unknown> | undefined {
  if (!params) return params;
  const joined: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(params)) {
    joined[key] = Array.isArray(value) ? value.join(',') : value;
  }
  return joined;
}
