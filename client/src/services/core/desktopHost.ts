import type { AxiosInstance } from 'axios';

/** The page-side desktop bridge, as far as the client core uses it. */
interface DesktopBridgeModule {
  isDesktopHost: boolean;
  installDesktopBridge(http: AxiosInstance): void;
}

declare global {
  interface Window {
    desktopAPI?: { googleOAuth?: { openExternal?(url: string): Promise<unknown> } };
  }
}

// The bridge module is optional at build time, so this file builds with or without it.
const modules = import.meta.glob<DesktopBridgeModule>('../../desktop/index.ts', { eager: true });
const bridge: DesktopBridgeModule | undefined = Object.values(modules)[0];

export function isDesktop(): boolean {
  return !!bridge?.isDesktopHost;
}

/** Routes the API client's requests through the host (a no-op in a browser). */
export function installDesktopBridge(http: AxiosInstance): void {
  bridge?.installDesktopBridge(http);
}

/** Opens an address in the system's browser (desktop) or a new tab. */
export function openExternal(url: string): void {
  const open = window.desktopAPI?.googleOAuth?.openExternal;
  if (isDesktop() && open) void open(url).catch(() => window.open(url, '_blank', 'noopener'));
  else window.open(url, '_blank', 'noopener');
}
