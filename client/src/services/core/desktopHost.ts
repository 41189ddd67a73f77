import type { AxiosInstance } from 'axios';
import { installDesktopBridge as installBridge, isDesktopHost } from '../../desktop';

declare global {
  interface Window {
    desktopAPI?: { googleOAuth?: { openExternal?(url: string): Promise<unknown> } };
  }
}

export function isDesktop(): boolean {
  return isDesktopHost;
}

/** Routes the API client's requests through the host (a no-op in a browser). */
export function installDesktopBridge(http: AxiosInstance): void {
  installBridge(http);
}

/** Opens an address in the system's browser (desktop) or a new tab. */
export function openExternal(url: string): void {
  const open = window.desktopAPI?.googleOAuth?.openExternal;
  if (isDesktopHost && open) void open(url).catch(() => window.open(url, '_blank', 'noopener'));
  else window.open(url, '_blank', 'noopener');
}
