/** "/auth?redirect=<path and query>", keeping an `email` parameter of the current address. */
export function signInRedirectPath(pathname: string, search: string): string {
  const redirect = encodeURIComponent(pathname + search);
  const email = new URLSearchParams(search).get('email');
  return email ? `/auth?email=${encodeURIComponent(email)}&redirect=${redirect}` : `/auth?redirect=${redirect}`;
}
