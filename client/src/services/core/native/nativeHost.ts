/**
 * Messages to an embedding mobile host. The desktop program never sets `NATIVE`, so every
 * call is a no-op there and in a plain browser.
 */
interface NativeMessagePort {
  postMessage(message: string): void;
}

declare global {
  interface Window {
    ReactNativeWebView?: NativeMessagePort;
  }
}

export function isNativeHost(): boolean {
  return typeof window !== 'undefined' && window.NATIVE === true;
}

export function postToNativeHost(type: string, data?: unknown): void {
  if (!isNativeHost()) return;
  const port = window.ReactNativeWebView;
  if (!port) return;
  port.postMessage(JSON.stringify(data === undefined ? { type } : { type, data }));
}
