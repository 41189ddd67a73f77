/** Where to go after signing in: the `redirect` parameter when it is a path of this app, else "/". */
export function redirectTarget(search: string): string {
  const redirect = new URLSearchParams(search).get('redirect');
  // Only same-application paths: "//host" or "https://..." would leave the app.
  return redirect && redirect.startsWith('/') && !redirect.startsWith('//') ? redirect : '/';
}
