import axios, { AxiosError, AxiosHeaders, CanceledError } from 'axios';
import type { AxiosInstance, AxiosResponse, InternalAxiosRequestConfig } from 'axios';
import { LoadingRegistry } from './LoadingRegistry';
import { requestOwner } from './requestOwner';
import type { ApiResponse, MessagePresenter, RequestOptions } from './types/apiTypes';
import { errorBody, isConnectionError } from './utils/errorBody';
import { firstBodyText } from './utils/firstBodyText';
import { joinListParams } from './utils/joinListParams';
import { throttleDelay } from './utils/throttleDelay';
import { UPLOAD_LIMIT_BYTES, uploadSize } from './utils/uploadSize';

export const LOGIN_PATH = '/v1/auth/login/';
export const REFRESH_PATH = '/v1/auth/refresh/';
const CONSTANTS_PATH = '/v1/crm/constants/';
const LOST_CONNECTION_RETRY_MS = 5000;
const LAST_PAGE_DETAIL = 'Неправильная страница';

/** What the client reads from and tells the session (implemented by Session and AuthService). */
export interface ApiSessionPort {
  getAccess(): string | undefined;
  getRefresh(): string | undefined;
  tenantId(): string | undefined;
  /** Store a new token pair after a refresh. */
  storeRefreshed(access: string, refresh: string): void;
  removeToken(): void;
  /** Changes whenever a session ends or another begins (sign-out, sign-in, account switch). */
  epoch?(): number;
}

export interface ApiClientHooks {
  /** The stored tokens are gone: reload the profile (which signs the user out). */
  onSessionEnded(): void;
  onTenantRequired(): void;
  onIntegrationDisconnected(integration: unknown): void;
  onTokenRefreshed?(access: string, refresh: string): void;
}

export interface ApiClientDeps {
  baseURL: string;
  session: ApiSessionPort;
  loading: LoadingRegistry;
  messages: MessagePresenter;
  language(): string;
  translate(key: string, values?: Record<string, unknown>): string;
  sleep?(ms: number): Promise<void>;
  random?(): number;
}

type Waiter = { resolve(access: string | null): void; reject(error: unknown): void };

const truthy = (value: unknown) => value === true || value === 'true';

/** Marks a request the pipeline refused before sending (size limit, constants guard). */
class RefusedRequestError extends AxiosError {
  readonly refused = true;
}

/** The one HTTP client of the application: request pipeline, token refresh, retries, error modals. */
export class ApiClient {
  readonly http: AxiosInstance;
  private hooks: ApiClientHooks = {
    onSessionEnded: () => undefined,
    onTenantRequired: () => undefined,
    onIntegrationDisconnected: () => undefined,
  };
  private refreshing = false;
  private waiting: Waiter[] = [];
  private readonly sleep: (ms: number) => Promise<void>;
  private readonly random: () => number;

  constructor(private readonly deps: ApiClientDeps) {
    this.sleep = deps.sleep ?? ((ms) => new Promise((resolve) => setTimeout(resolve, ms)));
    this.random = deps.random ?? Math.random;
    this.http = axios.create({ baseURL: deps.baseURL, timeout: 0 });
    this.http.interceptors.request.use((config) => this.prepare(config));
    this.http.interceptors.response.use(
      (response) => {
        this.deps.loading.removeLoading(response.config.url ?? '');
        return response;
      },
      (error) => this.onFailure(error),
    );
  }

  setHooks(hooks: ApiClientHooks): void {
    this.hooks = hooks;
  }

  get<T = any>(path: string, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    return this.send<T>('get', path, undefined, options);
  }

  post<T = any>(path: string, body?: unknown, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    return this.send<T>('post', path, body, options);
  }

  patch<T = any>(path: string, body?: unknown, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    return this.send<T>('patch', path, body, options);
  }

  put<T = any>(path: string, body?: unknown, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    return this.send<T>('put', path, body, options);
  }

  delete<T = any>(path: string, options: RequestOptions = {}): Promise<ApiResponse<T>> {
    return this.send<T>('delete', path, undefined, options);
  }

  /** Notes who asked and in which session, so retries end with them. */
  private send<T>(method: string, path: string, data: unknown, { owner, ...options }: RequestOptions): Promise<ApiResponse<T>> {
    return this.http.request<T>({
      ...options,
      method,
      url: path,
      data,
      _owner: owner !== undefined ? owner : requestOwner.capture(),
      _epoch: this.deps.session.epoch?.(),
    });
  }

  /** Still worth retrying: not aborted, its screen still shown, its session not ended. */
  private stillWanted(config: InternalAxiosRequestConfig): boolean {
    if (config.signal?.aborted) return false;
    if (config._owner && !config._owner()) return false;
    const { session } = this.deps;
    if (session.epoch && config._epoch !== undefined && session.epoch() !== config._epoch) return false;
    // Signed out (here or in another window) since it was sent.
    return !(AxiosHeaders.from(config.headers).has('Authorization') && !session.getAccess());
  }

  // ---- request pipeline ----

  private prepare(config: InternalAxiosRequestConfig): InternalAxiosRequestConfig {
    const path = config.url ?? '';
    const params = (config.params ?? {}) as Record<string, unknown>;
    this.deps.loading.setLoading(path, truthy(params.skip_loader));
    config.params = joinListParams(config.params);

    if (!truthy(params.skip_size_check) && uploadSize(config.data, config.headers) > UPLOAD_LIMIT_BYTES) {
      const text = this.deps.translate('interceptors.file_too_large', { size: UPLOAD_LIMIT_BYTES / 1024 / 1024 });
      this.deps.loading.removeLoading(path);
      this.deps.messages.showMessageModal(text, { icon: 'warning', accent: 'warning' });
      throw new RefusedRequestError(text, 'ERR_UPLOAD_TOO_LARGE', config);
    }

    const headers = AxiosHeaders.from(config.headers);
    headers.set('Accept-Language', this.deps.language());
    const access = this.deps.session.getAccess();
    if (access) headers.set('Authorization', `Bearer ${access}`);
    const tenantId = this.deps.session.tenantId();
    if (tenantId && !headers.has('X-Tenant-Id')) headers.set('X-Tenant-Id', tenantId);
    config.headers = headers;

    if (!access && path === CONSTANTS_PATH) {
      this.deps.loading.removeLoading(path);
      throw new RefusedRequestError('Not signed in', 'ERR_NOT_SIGNED_IN', config);
    }
    return config;
  }

  // ---- failure pipeline ----

  private async onFailure(error: unknown): Promise<AxiosResponse> {
    if (!(error instanceof AxiosError) || !error.config || error instanceof RefusedRequestError) throw error;
    const config = error.config;
    const path = config.url ?? '';
    const method = (config.method ?? 'get').toLowerCase();
    const isGet = method === 'get';
    const isRefresh = path === REFRESH_PATH;
    const status = error.response?.status;
    const body = errorBody(error);
    const params = (config.params ?? {}) as Record<string, unknown>;

    this.deps.loading.removeLoading(path);

    if (status === 429 && (isGet || isRefresh) && !config._throttled) {
      config._throttled = true;
      this.deps.loading.setLoading(path, truthy(params.skip_loader));
      await this.sleep(throttleDelay(error.response?.headers?.['retry-after'], body.detail, this.random));
      return this.http.request(config);
    }

    if (path !== LOGIN_PATH && status === 401) {
      if (isRefresh) {
        this.deps.session.removeToken();
        this.settleWaiting((waiter) => waiter.reject(error));
        throw error;
      }
      if (!config._retry) return this.refreshAndResend(config, error);
    }

    if (isConnectionError(error) && isGet) {
      // Retried until the connection returns, as long as someone still wants the answer.
      if (!this.stillWanted(config)) throw new CanceledError(undefined, undefined, config);
      this.deps.loading.setLoading(path, truthy(params.skip_loader));
      await this.sleep(LOST_CONNECTION_RETRY_MS);
      if (!this.stillWanted(config)) {
        this.deps.loading.removeLoading(path);
        throw new CanceledError(undefined, undefined, config);
      }
      return this.http.request(config);
    }

    const code = body.code;
    if (code === 'token_not_valid' || code === 'user_not_found') {
      this.deps.session.removeToken();
      this.hooks.onSessionEnded();
      this.deps.messages.closeAll();
      throw error;
    }
    if (status === 403 && code === 'tenant_required') {
      this.hooks.onTenantRequired();
      throw error;
    }
    if (status === 409 && code === 'integration_disconnected') {
      // Only a named integration can be reported; the screen that asked shows its own failure.
      if (typeof body.integration === 'string' && body.integration) this.hooks.onIntegrationDisconnected(body.integration);
      throw error;
    }
    if ((status === 409 && code === 'user_exists') || truthy(params.skip_error_handling) || body.detail === LAST_PAGE_DETAIL) {
      throw error;
    }
    this.showFailure(error, status, body, isRefresh);
    throw error;
  }

  private showFailure(error: AxiosError, status: number | undefined, body: Record<string, unknown>, isRefresh: boolean): void {
    const { messages, translate: t } = this.deps;
    const modal = (message: string, options: Parameters<MessagePresenter['showMessageModal']>[1]) => {
      if (options?.id && messages.isOpen(options.id)) return;
      messages.showMessageModal(message, options);
    };
    if (!error.response) {
      // A write that never reached the service: say so, the screen keeps what was typed. The
      // refresh call is exempt: the requests that waited for it report for themselves.
      if (isConnectionError(error) && !isRefresh) {
        modal(t('interceptors.connection_lost'), {
          id: 'interceptor-error-network',
          icon: 'wifi_off',
          accent: 'warning',
          title: t('interceptors.connection_title'),
        });
      }
      return;
    }
    const id = `interceptor-error-${status}`;
    if (status === 0) {
      modal(t('interceptors.cors_block'), { id, icon: 'wifi_off', accent: 'warning', title: t('interceptors.connection_title') });
    } else if (status !== undefined && status >= 500) {
      modal(t('interceptors.server_error'), { id, icon: 'cloud_off', accent: 'alert', title: t('interceptors.server_error_title') });
    } else if (status === 403) {
      if (!this.deps.session.getAccess()) return;
      modal(t('interceptors.forbidden_description'), {
        id: 'interceptor-forbidden',
        icon: 'lock',
        accent: 'warning',
        title: t('interceptors.forbidden_title'),
        link: { label: t('interceptors.go_home'), to: '/dashboard' },
      });
    } else if (status === 404) {
      modal(t('interceptors.not_found'), { id, icon: 'search_off', accent: 'neutral', title: t('interceptors.not_found_title') });
    } else if (status === 409) {
      modal(t('interceptors.unable_delete'), { id, icon: 'block', accent: 'warning', title: t('interceptors.unable_delete_title') });
    } else {
      const text = firstBodyText(error.response.data && typeof error.response.data === 'object' ? body : error.response.data);
      if (text) messages.showMessageModal(text, { icon: 'warning', accent: 'warning', title: t('interceptors.error_title') });
    }
  }

  // ---- token refresh ----

  private async refreshAndResend(config: InternalAxiosRequestConfig, error: AxiosError): Promise<AxiosResponse> {
    if (this.refreshing) {
      const access = await new Promise<string | null>((resolve, reject) => this.waiting.push({ resolve, reject }));
      return this.resendAfterRefresh(config, access);
    }
    // Sent with a token that has since been replaced (a refresh that already ended, or another
    // window): the stored one is new, so re-send instead of refreshing again.
    const stored = this.deps.session.getAccess();
    if (stored && AxiosHeaders.from(config.headers).get('Authorization') !== `Bearer ${stored}`) {
      return this.resendAfterRefresh(config, stored);
    }
    config._retry = true;
    this.refreshing = true;
    let access: string | null;
    try {
      const refresh = this.deps.session.getRefresh();
      if (!refresh) {
        this.deps.session.removeToken();
        this.hooks.onSessionEnded();
        throw error;
      }
      let answer: AxiosResponse<{ access?: string; refresh?: string }>;
      try {
        answer = await this.http.post(REFRESH_PATH, { refresh });
      } catch (refreshError) {
        if (isConnectionError(refreshError)) {
          // With rotating refresh tokens the service may already have consumed this one, so
          // re-sending it could sign the user out. Keep the tokens and let every request
          // retry on its own once the connection is back (a fresh 401 asks again).
          access = null;
          this.settleWaiting((waiter) => waiter.resolve(null));
          return this.resendAfterRefresh(config, access);
        }
        const refreshStatus = (refreshError as AxiosError).response?.status;
        if (refreshStatus === 400 || refreshStatus === 401) {
          this.deps.session.removeToken();
          this.hooks.onSessionEnded();
        }
        this.settleWaiting((waiter) => waiter.reject(refreshError));
        throw refreshError;
      }
      access = answer.data?.access ?? '';
      const nextRefresh = answer.data?.refresh || refresh;
      this.deps.session.storeRefreshed(access, nextRefresh);
      this.hooks.onTokenRefreshed?.(access, nextRefresh);
      this.settleWaiting((waiter) => waiter.resolve(access));
    } finally {
      this.refreshing = false;
    }
    return this.resendAfterRefresh(config, access);
  }

  /** Re-send a request that met 401; `null` means the refresh itself lost the connection. */
  private resendAfterRefresh(config: InternalAxiosRequestConfig, access: string | null): Promise<AxiosResponse> {
    if (access === null) {
      config._retry = false;
      return this.onFailure(new AxiosError('Network Error', AxiosError.ERR_NETWORK, config));
    }
    config._retry = true;
    AxiosHeaders.from(config.headers).set('Authorization', `Bearer ${access}`);
    return this.http.request(config);
  }

  private settleWaiting(settle: (waiter: Waiter) => void): void {
    const waiting = this.waiting;
    this.waiting = [];
    waiting.forEach(settle);
  }
}
