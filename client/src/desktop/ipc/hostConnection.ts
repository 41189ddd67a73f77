import { Channel } from './Channel';
import { hostTransport } from './hostTransport';

// Framing of calls, results, events and channel messages over the transport
// (see host/src/bridge/HostBridge.h for the host's side).
type HostFrame =
  | { kind: 'result'; id: number; ok: true; value?: unknown; bytes?: string }
  | { kind: 'result'; id: number; ok: false; error: string }
  | { kind: 'event'; event: string; payload: unknown }
  | { kind: 'channel'; id: number; index: number; message?: unknown; end?: boolean };

type Pending = { resolve: (value: unknown) => void; reject: (reason: unknown) => void };

const pending = new Map<number, Pending>();
const eventHandlers = new Map<string, Set<(payload: unknown) => void>>();
// Ids start at random so that a second copy of this module in one page (a test
// harness beside the application) never takes the other's answers.
let nextCallId = 1 + Math.floor(Math.random() * 2 ** 40);
let routing = false;

function decodeBase64(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function route(text: string): void {
  let frame: HostFrame;
  try {
    frame = JSON.parse(text) as HostFrame;
  } catch {
    return;
  }
  if (frame.kind === 'result') {
    const call = pending.get(frame.id);
    if (!call) return;
    pending.delete(frame.id);
    if (!frame.ok) call.reject(frame.error);
    else call.resolve(frame.bytes !== undefined ? decodeBase64(frame.bytes) : (frame.value ?? null));
  } else if (frame.kind === 'event') {
    for (const handler of [...(eventHandlers.get(frame.event) ?? [])]) handler(frame.payload);
  } else if (frame.kind === 'channel') {
    Channel.route(frame.id, frame.index, frame);
  }
}

function transport() {
  if (!hostTransport) throw new Error('not running inside the desktop program');
  if (!routing) {
    hostTransport.onMessage(route);
    routing = true;
  }
  return hostTransport;
}

/** Sends one command call; settles with the host's result or rejection text. */
export function sendCall(command: string, args: object): Promise<unknown> {
  let host;
  try {
    host = transport();
  } catch (error) {
    return Promise.reject(error);
  }
  const id = nextCallId++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    host.post(JSON.stringify({ kind: 'invoke', id, cmd: command, args }));
  });
}

/** Adds a handler for a host event; true when it is the first for that event. */
export function addEventHandler(event: string, handler: (payload: unknown) => void): boolean {
  transport();
  let handlers = eventHandlers.get(event);
  if (!handlers) eventHandlers.set(event, (handlers = new Set()));
  handlers.add(handler);
  return handlers.size === 1;
}

/** Removes a handler; true when no handler for that event is left. */
export function removeEventHandler(event: string, handler: (payload: unknown) => void): boolean {
  const handlers = eventHandlers.get(event);
  if (!handlers?.delete(handler)) return false;
  if (handlers.size > 0) return false;
  eventHandlers.delete(event);
  return true;
}
