import { isChunkLoadError } from './utils/isChunkLoadError';

const RELOAD_KEY = 'error_reload';
const STALE_HTML_MESSAGE = "Uncaught SyntaxError: Unexpected token '<'";
const LOOP_WINDOW_MS = 10_000;

/**
 * Logs uncaught errors; reloads once when an HTML page was served instead of code (stale
 * files), and reports failed chunk loads to the version watch.
 */
export function installGlobalErrorHandler(onChunkError: () => void, storage: Storage = window.localStorage): () => void {
  const onError = (event: ErrorEvent) => {
    console.error('Uncaught error', event.error ?? event.message);
    if (event.message === STALE_HTML_MESSAGE) {
      const last = Number(storage.getItem(RELOAD_KEY) ?? 0);
      if (Date.now() - last < LOOP_WINDOW_MS) {
        console.error('Error loop detected');
        return;
      }
      storage.setItem(RELOAD_KEY, String(Date.now()));
      window.alert('Application was updated, and will be reloaded.');
      window.location.reload();
    } else if (isChunkLoadError(event.error ?? event.message)) {
      onChunkError();
    }
  };
  const onRejection = (event: PromiseRejectionEvent) => {
    if (isChunkLoadError(event.reason)) onChunkError();
  };
  const onPreloadError = (event: Event) => {
    if (isChunkLoadError((event as Event & { payload?: unknown }).payload)) onChunkError();
  };
  window.addEventListener('error', onError);
  window.addEventListener('unhandledrejection', onRejection);
  window.addEventListener('vite:preloadError', onPreloadError);
  return () => {
    window.removeEventListener('error', onError);
    window.removeEventListener('unhandledrejection', onRejection);
    window.removeEventListener('vite:preloadError', onPreloadError);
  };
}
