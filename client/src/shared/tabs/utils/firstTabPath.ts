import { signInRedirectPath } from '../../../app/utils/signInRedirectPath';

/**
 * Where the window's first tab opens. Without a stored session it opens where the home
 * screen would send it at once (the sign-in form), sparing the start a redirect and its render.
 */
export function firstTabPath(signedIn: boolean): string {
  return signedIn ? '/' : signInRedirectPath('/', '');
}
