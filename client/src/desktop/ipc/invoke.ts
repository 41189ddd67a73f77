import { sendCall } from './hostConnection';

export type InvokeOptions = Record<string, unknown>;

/**
 * Calls a command of the desktop program. Resolves with its JSON result (a
 * Uint8Array for byte results); rejects with the host's error text.
 */
export function invoke<T>(command: string, args: object = {}, _options?: InvokeOptions): Promise<T> {
  return sendCall(command, args) as Promise<T>;
}
