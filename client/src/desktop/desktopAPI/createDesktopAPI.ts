import { invoke } from '../ipc/invoke';
import type { DesktopAPI } from './DesktopAPI';

export function createDesktopAPI(): DesktopAPI {
  return {
    printer: {
      list: () => invoke<string[]>('printer_list'),
      print: (name, bytes) => invoke<null>('printer_print', { name, data: Array.from(bytes) }),
    },
    smartPos: {
      request: (opts) => invoke('smart_pos_request', { opts }),
    },
    googleOAuth: {
      start: () => invoke('google_oauth_start'),
      waitForCode: () => invoke('google_oauth_wait'),
      cancel: () => invoke('google_oauth_cancel'),
      openExternal: (url) => invoke('opener_open_url', { url }),
    },
  };
}
