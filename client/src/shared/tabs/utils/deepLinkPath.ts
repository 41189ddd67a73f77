export type DeepLinkTarget = { kind: 'auth-callback'; path: string } | { kind: 'tab'; path: string };

// Parsed by hand: older engines (the desktop program's Chromium 102) give no host for URLs of
// schemes they do not know.
const LINK = /^([a-z][a-z0-9+.-]*):\/\/([^/?#]*)([^?#]*)(\?[^#]*)?(#.*)?$/i;

/**
 * What a "tovu://" link opens: the Google sign-in callback in the active tab, or a screen in a
 * new tab. Anything else (another scheme, no host, unparsable text) opens nothing.
 */
export function deepLinkTarget(text: string): DeepLinkTarget | null {
  const match = LINK.exec(text.trim());
  if (!match) return null;
  const [, scheme, rawHost, pathname, search = '', hash = ''] = match;
  const host = decodeSafe(rawHost).toLowerCase();
  if (scheme.toLowerCase() !== 'tovu' || !host || /[\\\s]/.test(host)) return null;
  if (host === 'auth-callback') return { kind: 'auth-callback', path: `/auth/google-callback${search}` };
  // Only a path of this application: the host and the path segments, nothing that could
  // be read as another origin ("//" or "\").
  const rest = pathname.replace(/\\/g, '/').replace(/\/{2,}/g, '/').replace(/\/+$/, '');
  return { kind: 'tab', path: `/${encodeURIComponent(host)}${rest}${search}${hash}` };
}

function decodeSafe(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}
