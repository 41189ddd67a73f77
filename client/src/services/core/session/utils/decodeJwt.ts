export interface JwtIdentity {
  userId: string;
  exp?: number;
}

function base64UrlDecode(part: string): string {
  const base64 = part.replace(/-/g, '+').replace(/_/g, '/');
  const padded = base64 + '='.repeat((4 - (base64.length % 4)) % 4);
  const binary = atob(padded);
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  return new TextDecoder().decode(bytes);
}

/** The user id (`user_id`, else `sub`) and expiry of a JWT; nothing when it does not decode. */
export function decodeJwt(token: string | undefined | null): JwtIdentity | undefined {
  if (!token) return undefined;
  const parts = token.split('.');
  if (parts.length !== 3) return undefined;
  try {
    const payload = JSON.parse(base64UrlDecode(parts[1]));
    if (!payload || typeof payload !== 'object') return undefined;
    const id = payload.user_id ?? payload.sub;
    if (id === undefined || id === null || id === '') return undefined;
    return { userId: String(id), exp: typeof payload.exp === 'number' ? payload.exp : undefined };
  } catch {
    return undefined;
  }
}
