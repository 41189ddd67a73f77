import {
  AxiosError,
  CanceledError,
  type AxiosAdapter,
  type AxiosResponse,
  type InternalAxiosRequestConfig,
} from 'axios';

import { accountOrigin } from './accountOrigin';
import { hostFetch, type HostFetchInit } from './hostFetch';
import { buildRequestHeaders } from './utils/buildRequestHeaders';
import { buildRequestUrl } from './utils/buildRequestUrl';

type FetchLike = (url: string, init: HostFetchInit) => Promise<Response>;

type CancelSource = {
  signal?: { aborted?: boolean; addEventListener?: (type: 'abort', listener: () => void) => void };
  cancelToken?: { reason?: unknown; promise: Promise<unknown> };
};

// Every transport failure ends as one of axios's own error codes, so the API
// client's retry and sign-out logic runs as it does in a browser.
function failure(config: InternalAxiosRequestConfig, timedOut: boolean, aborted: boolean, error: unknown) {
  if (timedOut) return new AxiosError(`timeout of ${config.timeout}ms exceeded`, AxiosError.ECONNABORTED, config, null);
  if (aborted) return new CanceledError(undefined, config, null);
  const message = error instanceof Error ? error.message : typeof error === 'string' ? error : '';
  return new AxiosError(message || 'Network Error', AxiosError.ERR_NETWORK, config, null);
}

async function readBody(response: Response, responseType: string | undefined): Promise<unknown> {
  if (responseType === 'blob') return response.blob();
  if (responseType === 'arraybuffer' || responseType === 'stream') return response.arrayBuffer();
  return response.text();
}

/** An axios adapter that sends requests through the given fetch (the host's by default). */
export function createNativeHttpAdapter(fetchImpl: FetchLike = hostFetch): AxiosAdapter {
  return async (config) => {
    const url = buildRequestUrl(config.baseURL, config.url, config.params);
    const method = (config.method ?? 'get').toUpperCase();
    const data = method !== 'GET' && method !== 'HEAD' && config.data != null ? config.data : undefined;
    const isMultipart = typeof FormData !== 'undefined' && data instanceof FormData;
    const headers = buildRequestHeaders(
      config.headers as unknown as Record<string, unknown>,
      method,
      isMultipart,
      accountOrigin(),
    );

    const controller = new AbortController();
    let timedOut = false;
    let aborted = false;
    const abort = () => {
      aborted = true;
      controller.abort();
    };
    const timer =
      config.timeout && config.timeout > 0
        ? setTimeout(() => {
            timedOut = true;
            controller.abort();
          }, config.timeout)
        : undefined;
    const { signal, cancelToken } = config as unknown as CancelSource;
    if (signal?.aborted) abort();
    else signal?.addEventListener?.('abort', abort);
    if (cancelToken) {
      if (cancelToken.reason) abort();
      else void cancelToken.promise.then(abort, () => {});
    }

    let response: Response;
    let body: unknown;
    try {
      if (controller.signal.aborted) throw new Error('canceled');
      response = await fetchImpl(url, { method, headers, body: data as BodyInit | undefined, signal: controller.signal });
      clearTimeout(timer);
    } catch (error) {
      clearTimeout(timer);
      throw failure(config, timedOut, aborted, error);
    }
    try {
      body = await readBody(response, config.responseType);
    } catch (error) {
      // An error status is the service's answer even when its body cannot be read: it must
      // not pass for a lost connection (which would be retried).
      if (response.status < 400 || aborted || timedOut) throw failure(config, timedOut, aborted, error);
      body = '';
    }

    const result: AxiosResponse = {
      data: body,
      status: response.status,
      statusText: response.statusText ?? '',
      headers: Object.fromEntries(response.headers.entries()),
      config,
      request: null,
    };
    if (!config.validateStatus || config.validateStatus(result.status)) return result;
    const code = result.status >= 400 && result.status <= 499 ? AxiosError.ERR_BAD_REQUEST : AxiosError.ERR_BAD_RESPONSE;
    throw new AxiosError(`Request failed with status code ${result.status}`, code, config, null, result);
  };
}

export const nativeHttpAdapter: AxiosAdapter = createNativeHttpAdapter();
