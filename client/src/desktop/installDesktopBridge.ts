import type { AxiosInstance } from 'axios';

import { createDesktopAPI } from './desktopAPI/createDesktopAPI';
import type { DesktopAPI } from './desktopAPI/DesktopAPI';
import { nativeHttpAdapter } from './http/nativeHttpAdapter';
import { isDesktopHost } from './ipc/hostTransport';

const UPDATE_CHECK_INTERVAL_MS = 1_800_000;

// window.desktopAPI as this module fills it (the global's declaration may be narrower).
const host = window as unknown as { desktopAPI?: DesktopAPI };

function silentUpdateCheck(): void {
  host.desktopAPI?.updater?.checkNow().catch(() => {});
}

/**
 * Called once at boot, before the first render. Inside the desktop program it
 * routes the API client's requests through the host, installs
 * window.desktopAPI and checks for updates quietly; in a browser it does nothing.
 */
export function installDesktopBridge(http: AxiosInstance): void {
  if (!isDesktopHost) return;
  http.defaults.adapter = nativeHttpAdapter;
  const desktopAPI = createDesktopAPI();
  host.desktopAPI = desktopAPI;
  if (desktopAPI.updater) {
    silentUpdateCheck();
    setInterval(silentUpdateCheck, UPDATE_CHECK_INTERVAL_MS);
  }
}
