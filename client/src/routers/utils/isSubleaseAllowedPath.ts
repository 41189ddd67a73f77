const SUBLEASE_PATHS = ['/sublease', '/profile', '/chat', '/notifications'];

/** The pages a sublease-only user may open. */
export function isSubleaseAllowedPath(pathname: string): boolean {
  return SUBLEASE_PATHS.some((path) => pathname === path || pathname.startsWith(`${path}/`));
}
