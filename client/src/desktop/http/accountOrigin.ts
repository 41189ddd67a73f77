import { DEFAULT_ACCOUNT_ORIGIN } from '../constants/defaultAccountOrigin';

/** The account site's origin that requests from the program present. */
export function accountOrigin(): string {
  const config = (globalThis as { __TOVU_CONFIG__?: { accountOrigin?: string } }).__TOVU_CONFIG__;
  return (config?.accountOrigin || DEFAULT_ACCOUNT_ORIGIN).replace(/\/+$/, '');
}
