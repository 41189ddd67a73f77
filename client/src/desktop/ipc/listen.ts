import { addEventHandler, removeEventHandler } from './hostConnection';
import { invoke } from './invoke';

/**
 * Listens to a host event (e.g. "deep-link", whose payload is a URL). The host
 * sends an event only while the page listens for it; resolves with the
 * function that stops listening.
 */
export async function listen<T>(event: string, handler: (payload: T) => void): Promise<() => void> {
  const wrapped = (payload: unknown) => handler(payload as T);
  if (addEventHandler(event, wrapped)) await invoke('event_listen', { event });
  let listening = true;
  return () => {
    if (!listening) return;
    listening = false;
    if (removeEventHandler(event, wrapped)) void invoke('event_unlisten', { event }).catch(() => {});
  };
}
