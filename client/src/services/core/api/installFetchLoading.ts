import type { LoadingRegistry } from './LoadingRegistry';

/** Registers the page's own-origin fetches (locale files and the like) for the progress bar. */
export function installFetchLoading(loading: LoadingRegistry): void {
  const original = window.fetch.bind(window);
  window.fetch = (input: RequestInfo | URL, init?: RequestInit) => {
    if (typeof input !== 'string' || !input.includes(window.location.origin)) return original(input, init);
    loading.setLoading(input);
    return original(input, init).finally(() => loading.removeLoading(input));
  };
}
