import { invoke } from '../ipc/invoke';

// fetch() through the desktop program's HTTP client. The request lives in the
// host as a numbered resource; the body is pulled chunk by chunk, each chunk
// ending in a flag byte (1 = end of body).

const CANCELLED = 'Request cancelled';
const NULL_BODY_STATUSES = [101, 103, 204, 205, 304];

type HostResponse = {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number;
};

export type HostFetchInit = {
  method?: string;
  headers?: HeadersInit;
  body?: BodyInit | null;
  signal?: AbortSignal;
};

async function requestParts(url: string, init: HostFetchInit) {
  const method = (init.method ?? 'GET').toUpperCase();
  // Explicit headers win; the ones a body implies (its content type) fill gaps.
  // Headers() without a request keeps names such as Origin that Request drops.
  const headers = new Headers(init.headers);
  const hasBody = init.body !== undefined && init.body !== null;
  const request = new Request(url, { method, body: hasBody ? init.body : undefined });
  request.headers.forEach((value, name) => {
    if (!headers.has(name)) headers.set(name, value);
  });
  const bytes = hasBody ? new Uint8Array(await request.arrayBuffer()) : new Uint8Array();
  return {
    method,
    url,
    headers: [...headers.entries()],
    data: bytes.length > 0 ? Array.from(bytes) : null,
  };
}

function withUrl(response: Response, url: string): Response {
  Object.defineProperty(response, 'url', { value: url });
  const clone = response.clone.bind(response);
  Object.defineProperty(response, 'clone', { value: () => withUrl(clone(), url) });
  return response;
}

function bodyStream(rid: number, signal?: AbortSignal): ReadableStream<Uint8Array> {
  const cancelBody = () => void invoke('http_fetch_cancel_body', { rid }).catch(() => {});
  let onAbort: (() => void) | undefined;
  return new ReadableStream<Uint8Array>({
    start(controller) {
      if (!signal) return;
      onAbort = () => {
        controller.error(new Error(CANCELLED));
        cancelBody();
      };
      signal.addEventListener('abort', onAbort, { once: true });
    },
    async pull(controller) {
      try {
        const chunk = await invoke<Uint8Array>('http_fetch_read_body', { rid });
        if (signal?.aborted) return;
        if (chunk[chunk.length - 1] === 1) {
          if (onAbort) signal?.removeEventListener('abort', onAbort);
          controller.close();
          return;
        }
        controller.enqueue(chunk.subarray(0, chunk.length - 1));
      } catch (error) {
        controller.error(error instanceof Error ? error : new Error(String(error)));
        cancelBody();
      }
    },
    cancel() {
      if (onAbort) signal?.removeEventListener('abort', onAbort);
      cancelBody();
    },
  });
}

export async function hostFetch(url: string, init: HostFetchInit = {}): Promise<Response> {
  const { signal } = init;
  if (signal?.aborted) throw new Error(CANCELLED);
  const clientConfig = await requestParts(url, init);
  const rid = await invoke<number>('http_fetch', { clientConfig });
  if (signal?.aborted) {
    void invoke('http_fetch_cancel', { rid }).catch(() => {});
    throw new Error(CANCELLED);
  }
  const cancel = () => void invoke('http_fetch_cancel', { rid }).catch(() => {});
  signal?.addEventListener('abort', cancel, { once: true });
  let head: HostResponse;
  try {
    head = await invoke<HostResponse>('http_fetch_send', { rid });
  } catch (error) {
    throw new Error(signal?.aborted ? CANCELLED : String(error));
  } finally {
    signal?.removeEventListener('abort', cancel);
  }
  const hasBody = !NULL_BODY_STATUSES.includes(head.status);
  if (!hasBody) void invoke('http_fetch_cancel_body', { rid }).catch(() => {});
  const response = new Response(hasBody ? bodyStream(rid, signal) : null, {
    status: head.status,
    statusText: head.statusText,
    headers: head.headers,
  });
  return withUrl(response, head.url);
}
