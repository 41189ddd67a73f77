/** Where to go after signing in: the `redirect` parameter when it is a path of this app, else "/". */
export function redirectTarget(search: string): string {
  const redirect = new URLSearchParams(search).get('redirect');
  // Only same-application paths: "//host", "/\host" (read as "//host" by browsers) or
  // "https://..." would leave the app; control characters are dropped by URL parsers.
  return redirect && redirect.startsWith('/') && !/^\/[/\\]/.test(redirect) && !/[\u0000-\u001f]/.test(redirect) ? redirect : '/';
}
