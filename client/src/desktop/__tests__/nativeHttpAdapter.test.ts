import axios, { AxiosError } from 'axios';
import { describe, expect, it, vi } from 'vitest';

import type { HostFetchInit } from '../http/hostFetch';
import { createNativeHttpAdapter } from '../http/nativeHttpAdapter';

// The adapter's own logic over a stand-in transport; the real host transport
// is exercised by the page-level tests in e2e/host.
function clientWith(respond: (url: string, init: HostFetchInit) => Promise<Response>) {
  const fetchImpl = vi.fn(respond);
  const http = axios.create({ baseURL: 'http://127.0.0.1:8787/', adapter: createNativeHttpAdapter(fetchImpl) });
  return { http, fetchImpl };
}

describe('nativeHttpAdapter', () => {
  it('sends the joined URL, upper-case method, headers and body', async () => {
    const { http, fetchImpl } = clientWith(async () => new Response('{"id":7}', { status: 201 }));
    const response = await http.post('/v1/crm/requests/', { a: 1 }, { params: { ids: [1, 2], page: null } });
    expect(response.data).toEqual({ id: 7 });
    const [url, init] = fetchImpl.mock.calls[0];
    expect(url).toBe('http://127.0.0.1:8787/v1/crm/requests/?ids=1%2C2');
    expect(init.method).toBe('POST');
    expect(init.body).toBe('{"a":1}');
    expect(init.headers).toMatchObject({ 'Content-Type': 'application/json', Origin: 'https://app.tovu.cloud' });
  });

  it('sends no body with GET', async () => {
    const { http, fetchImpl } = clientWith(async () => new Response(null, { status: 204 }));
    const response = await http.request({ url: 'v1/x/', method: 'get', data: { ignored: true } });
    expect(response.data).toBe('');
    expect(fetchImpl.mock.calls[0][1].body).toBeUndefined();
  });

  it.each([
    [404, 'ERR_BAD_REQUEST'],
    [499, 'ERR_BAD_REQUEST'],
    [502, 'ERR_BAD_RESPONSE'],
    [302, 'ERR_BAD_RESPONSE'],
  ])('rejects status %i with %s and the response attached', async (status, code) => {
    const { http } = clientWith(async () => new Response('{"detail":"x"}', { status }));
    const error = (await http.get('/v1/x/').catch((e: unknown) => e)) as AxiosError;
    expect(error).toBeInstanceOf(AxiosError);
    expect(error.message).toBe(`Request failed with status code ${status}`);
    expect(error.code).toBe(code);
    expect(error.response?.status).toBe(status);
  });

  it('an error status whose body cannot be read is still that status, not a lost connection', async () => {
    const broken = () => new ReadableStream({ pull: (controller) => controller.error(new Error('body lost')) });
    const refused = clientWith(async () => new Response(broken(), { status: 400 }));
    const error = (await refused.http.get('/v1/x/').catch((e: unknown) => e)) as AxiosError;
    expect([error.code, error.response?.status]).toEqual(['ERR_BAD_REQUEST', 400]);
    const cut = clientWith(async () => new Response(broken(), { status: 200 }));
    expect(((await cut.http.get('/v1/x/').catch((e: unknown) => e)) as AxiosError).code).toBe('ERR_NETWORK');
  });

  it('maps transport failures, time-outs and cancels to axios codes', async () => {
    const hang = (_url: string, init: HostFetchInit) =>
      new Promise<Response>((_, reject) => init.signal?.addEventListener('abort', () => reject(new Error('Request cancelled'))));
    const { http } = clientWith(hang);

    const timedOut = (await http.get('/v1/x/', { timeout: 20 }).catch((e: unknown) => e)) as AxiosError;
    expect([timedOut.message, timedOut.code]).toEqual(['timeout of 20ms exceeded', 'ECONNABORTED']);

    const controller = new AbortController();
    const pending = http.get('/v1/x/', { signal: controller.signal }).catch((e: unknown) => e);
    controller.abort();
    const canceled = (await pending) as AxiosError;
    expect([canceled.message, canceled.code, axios.isCancel(canceled)]).toEqual(['canceled', 'ERR_CANCELED', true]);

    const refused = clientWith(async () => Promise.reject('url not allowed on the configured scope: http://x/'));
    const network = (await refused.http.get('http://x/').catch((e: unknown) => e)) as AxiosError;
    expect([network.message, network.code]).toEqual(['url not allowed on the configured scope: http://x/', 'ERR_NETWORK']);

    const silent = clientWith(async () => Promise.reject(new Error('')));
    const plain = (await silent.http.get('/v1/x/').catch((e: unknown) => e)) as AxiosError;
    expect([plain.message, plain.code]).toEqual(['Network Error', 'ERR_NETWORK']);
  });

  it('reads the body by response type', async () => {
    const { http } = clientWith(async () => new Response(new Uint8Array([1, 2, 3]), { status: 200 }));
    const buffer = await http.get('/f', { responseType: 'arraybuffer' });
    expect(new Uint8Array(buffer.data as ArrayBuffer)).toEqual(new Uint8Array([1, 2, 3]));
    const blob = await http.get('/f', { responseType: 'blob' });
    expect((blob.data as Blob).size).toBe(3);
  });
});
