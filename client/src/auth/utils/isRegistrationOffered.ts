/**
 * Registration is offered on the service's own web addresses, in local development and
 * always in the desktop program.
 */
export function isRegistrationOffered(hostname: string, ownHosts: string[], desktop: boolean): boolean {
  if (desktop) return true;
  if (hostname === 'localhost' || hostname === '127.0.0.1' || hostname === '[::1]' || hostname.endsWith('.localhost')) return true;
  return ownHosts.includes(hostname);
}
