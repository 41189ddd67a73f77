import axios, { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClient, type ApiSessionPort } from '../ApiClient';
import { LoadingRegistry } from '../LoadingRegistry';
import { requestOwner } from '../requestOwner';
import type { MessageModalOptions } from '../types/apiTypes';

type Reply = { status: number; data?: unknown; headers?: Record<string, string> } | 'network';
type Handler = (config: InternalAxiosRequestConfig) => Reply | Promise<Reply>;

/** A client over a scripted transport, recording what was sent, slept and shown. */
function setup(handler: Handler, stored: { access?: string; refresh?: string; tenant?: string } = { access: 'old', refresh: 'r1' }) {
  const sent: InternalAxiosRequestConfig[] = [];
  const sleeps: number[] = [];
  const modals: Array<{ message: string; options?: MessageModalOptions }> = [];
  const openIds = new Set<string>();
  const tokens = { ...stored };
  const session: ApiSessionPort = {
    getAccess: () => tokens.access,
    getRefresh: () => tokens.refresh,
    tenantId: () => tokens.tenant,
    storeRefreshed: (access, refresh) => Object.assign(tokens, { access, refresh }),
    removeToken: () => {
      delete tokens.access;
      delete tokens.refresh;
    },
  };
  const hooks = { onSessionEnded: vi.fn(), onTenantRequired: vi.fn(), onIntegrationDisconnected: vi.fn() };
  const closeAll = vi.fn();
  const api = new ApiClient({
    baseURL: 'http://service',
    session,
    loading: new LoadingRegistry(),
    messages: {
      showMessageModal: (message, options) => {
        modals.push({ message, options });
        if (options?.id) openIds.add(options.id);
      },
      isOpen: (id) => openIds.has(id),
      closeAll,
    },
    language: () => 'en',
    translate: (key, values) => (values ? `${key} ${JSON.stringify(values)}` : key),
    sleep: async (ms) => {
      sleeps.push(ms);
    },
    random: () => 0,
  });
  api.setHooks(hooks);
  const adapter: AxiosAdapter = async (config) => {
    sent.push({ ...config, headers: config.headers.toJSON() as never });
    const reply = await handler(config);
    if (reply === 'network') throw new AxiosError('Network Error', AxiosError.ERR_NETWORK, config);
    const response = { data: reply.data ?? {}, status: reply.status, statusText: '', headers: reply.headers ?? {}, config };
    if (reply.status >= 400) {
      throw new AxiosError(`HTTP ${reply.status}`, AxiosError.ERR_BAD_REQUEST, config, {}, response as never);
    }
    return response;
  };
  api.http.defaults.adapter = adapter;
  return { api, sent, sleeps, modals, tokens, hooks, closeAll, session };
}

const auth = (config: InternalAxiosRequestConfig) => (config.headers as unknown as Record<string, string>).Authorization;
const refreshCalls = (sent: InternalAxiosRequestConfig[]) => sent.filter((c) => c.url === '/v1/auth/refresh/');

describe('request pipeline', () => {
  it('sends the bearer token, tenant, language and joined list values', async () => {
    const { api, sent } = setup(() => ({ status: 200 }), { access: 'A', refresh: 'R', tenant: '7' });
    await api.get('/v1/crm/requests/', { params: { ids: [1, 2, 3], skip_loader: true } });
    const headers = sent[0].headers as unknown as Record<string, string>;
    expect(headers.Authorization).toBe('Bearer A');
    expect(headers['X-Tenant-Id']).toBe('7');
    expect(headers['Accept-Language']).toBe('en');
    expect(sent[0].params).toEqual({ ids: '1,2,3', skip_loader: true });
  });

  it("keeps a caller's own X-Tenant-Id", async () => {
    const { api, sent } = setup(() => ({ status: 200 }), { access: 'A', tenant: '7' });
    await api.get('/v1/tenant/', { headers: { 'X-Tenant-Id': '9' } });
    expect((sent[0].headers as unknown as Record<string, string>)['X-Tenant-Id']).toBe('9');
  });

  it('refuses uploads over 25 MiB before sending; exactly 25 MiB is sent', async () => {
    const { api, sent, modals } = setup(() => ({ status: 200 }));
    const over = new FormData();
    over.append('file', new Blob([new Uint8Array(26214401)]), 'big.bin');
    await expect(api.post('/v1/crm/files/', over)).rejects.toThrow('interceptors.file_too_large {"size":25}');
    expect(sent).toHaveLength(0);
    expect(modals[0].message).toBe('interceptors.file_too_large {"size":25}');
    const exact = new FormData();
    exact.append('file', new Blob([new Uint8Array(26214400)]), 'ok.bin');
    await api.post('/v1/crm/files/', exact);
    expect(sent).toHaveLength(1);
    await api.post('/v1/crm/files/', over, { params: { skip_size_check: true } });
    expect(sent).toHaveLength(2);
  });

  it('refuses the constants without a token, silently', async () => {
    const { api, sent, modals } = setup(() => ({ status: 200 }), {});
    await expect(api.get('/v1/crm/constants/')).rejects.toBeTruthy();
    expect(sent).toHaveLength(0);
    expect(modals).toHaveLength(0);
  });
});

describe('token refresh', () => {
  let valid: string;
  beforeEach(() => {
    valid = 'new';
  });
  const service = (refreshReply: Reply = { status: 200, data: { access: 'new' } }): Handler => (config) => {
    if (config.url === '/v1/auth/refresh/') return refreshReply;
    return auth(config) === `Bearer ${valid}` ? { status: 200, data: { ok: config.url } } : { status: 401, data: { code: 'token_not_valid' } };
  };

  it('ten requests meeting 401 together make one refresh call and are all re-sent', async () => {
    const { api, sent, tokens } = setup(service());
    const answers = await Promise.all(Array.from({ length: 10 }, (_, i) => api.get(`/v1/items/${i}/`)));
    expect(answers.map((a) => a.data.ok)).toEqual(Array.from({ length: 10 }, (_, i) => `/v1/items/${i}/`));
    expect(refreshCalls(sent)).toHaveLength(1);
    expect(sent.filter((c) => auth(c) === 'Bearer new')).toHaveLength(10);
    expect(tokens).toMatchObject({ access: 'new', refresh: 'r1' });
  });

  it('a 401 that arrives after the refresh has ended re-sends with the new token instead of refreshing again', async () => {
    let refreshed!: () => void;
    const refreshDone = new Promise<void>((resolve) => (refreshed = resolve));
    const { api, sent } = setup(async (config) => {
      if (config.url === '/v1/auth/refresh/') {
        setTimeout(refreshed, 0);
        return { status: 200, data: { access: 'new' } };
      }
      if (auth(config) === 'Bearer new') return { status: 200 };
      if (config.url === '/v1/slow/') await refreshDone.then(() => new Promise((r) => setTimeout(r, 10)));
      return { status: 401 };
    });
    const answers = await Promise.all([api.get('/v1/fast/'), api.get('/v1/slow/')]);
    expect(answers.map((a) => a.status)).toEqual([200, 200]);
    expect(refreshCalls(sent)).toHaveLength(1);
  });

  it('replaces the refresh token when the service rotates it', async () => {
    const { api, tokens } = setup(service({ status: 200, data: { access: 'new', refresh: 'r2' } }));
    await api.get('/v1/x/');
    expect(tokens).toMatchObject({ access: 'new', refresh: 'r2' });
  });

  it.each([400, 401])('a refresh answered %i signs out and fails every waiting request', async (status) => {
    const { api, tokens, hooks, modals } = setup(service({ status, data: { detail: 'bad' } }));
    const results = await Promise.allSettled([api.get('/v1/a/'), api.get('/v1/b/'), api.get('/v1/c/')]);
    expect(results.every((r) => r.status === 'rejected')).toBe(true);
    expect(tokens.access).toBeUndefined();
    expect(hooks.onSessionEnded).toHaveBeenCalled();
    expect(modals.filter((m) => m.message === 'bad')).toHaveLength(status === 400 ? 1 : 0);
  });

  it('a refresh answered 500 fails the waiting requests but keeps the tokens', async () => {
    const { api, tokens, hooks } = setup(service({ status: 500 }));
    const results = await Promise.allSettled([api.get('/v1/a/'), api.get('/v1/b/')]);
    expect(results.every((r) => r.status === 'rejected')).toBe(true);
    expect(tokens).toMatchObject({ access: 'old', refresh: 'r1' });
    expect(hooks.onSessionEnded).not.toHaveBeenCalled();
  });

  it('without a refresh token signs out, and a later 401 starts a fresh refresh', async () => {
    const ctx = setup(service(), { access: 'old' });
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(ctx.hooks.onSessionEnded).toHaveBeenCalledTimes(1);
    expect(refreshCalls(ctx.sent)).toHaveLength(0);
    Object.assign(ctx.tokens, { access: 'stale', refresh: 'r9' });
    await expect(ctx.api.get('/v1/a/')).resolves.toBeTruthy();
    expect(refreshCalls(ctx.sent)).toHaveLength(1);
  });

  it('does not re-send the refresh call after a lost connection; the request retries and refreshes again', async () => {
    let refreshAttempts = 0;
    const ctx = setup((config) => {
      if (config.url === '/v1/auth/refresh/') return ++refreshAttempts === 1 ? 'network' : { status: 200, data: { access: 'new' } };
      return auth(config) === 'Bearer new' ? { status: 200 } : { status: 401 };
    });
    await expect(ctx.api.get('/v1/a/')).resolves.toBeTruthy();
    expect(refreshAttempts).toBe(2);
    expect(ctx.sleeps).toEqual([5000]);
    expect(ctx.tokens.refresh).toBe('r1');
    expect(ctx.hooks.onSessionEnded).not.toHaveBeenCalled();
  });

  it('a write waiting on a refresh that lost the connection fails with the connection message', async () => {
    const ctx = setup((config) => (config.url === '/v1/auth/refresh/' ? 'network' : { status: 401 }));
    await expect(ctx.api.post('/v1/a/', { name: 'kept' })).rejects.toMatchObject({ code: 'ERR_NETWORK' });
    expect(ctx.modals.map((m) => m.options?.id)).toEqual(['interceptor-error-network']);
    expect(ctx.tokens.refresh).toBe('r1');
  });

  it('the login call never refreshes', async () => {
    const ctx = setup(() => ({ status: 401, data: { detail: 'No active account found' } }));
    await expect(ctx.api.post('/v1/auth/login/', { username: 'a', password: 'b' })).rejects.toBeTruthy();
    expect(refreshCalls(ctx.sent)).toHaveLength(0);
    expect(ctx.modals.map((m) => m.message)).toEqual(['No active account found']);
  });
});

describe('failure pipeline', () => {
  it('re-sends a GET throttled with retry-after after that wait, once', async () => {
    let calls = 0;
    const ctx = setup(() => (++calls === 1 ? { status: 429, headers: { 'retry-after': '3' } } : { status: 200 }));
    await ctx.api.get('/v1/a/');
    expect(ctx.sleeps).toEqual([3000]);
    expect(calls).toBe(2);
  });

  it('a second 429 on the same request shows the body text; a POST is not retried', async () => {
    const ctx = setup(() => ({ status: 429, data: { detail: 'Slow down, wait 2 seconds' } }));
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(ctx.sent).toHaveLength(2);
    expect(ctx.modals.map((m) => m.message)).toEqual(['Slow down, wait 2 seconds']);
    await expect(ctx.api.post('/v1/a/', {})).rejects.toBeTruthy();
    expect(ctx.sent).toHaveLength(3);
  });

  it('re-sends a GET every 5 s while the connection is lost', async () => {
    let calls = 0;
    const ctx = setup(() => (++calls <= 3 ? 'network' : { status: 200 }));
    await ctx.api.get('/v1/a/');
    expect(ctx.sleeps).toEqual([5000, 5000, 5000]);
    expect(ctx.modals).toHaveLength(0);
  });

  it('a refused GET (4xx/5xx) is an answer, never retried as a lost connection', async () => {
    for (const status of [400, 404, 503]) {
      const ctx = setup(() => ({ status, data: { detail: 'bad filter' } }));
      await expect(ctx.api.get('/v1/a/')).rejects.toMatchObject({ response: { status } });
      expect([ctx.sent.length, ctx.sleeps]).toEqual([1, []]);
    }
  });

  it.each([
    ['its screen is left', (ctx: ReturnType<typeof setup>, asked: { shown: boolean }) => void (asked.shown = false)],
    ['the user signs out', (ctx: ReturnType<typeof setup>) => ctx.session.removeToken()],
    ['its signal is aborted', (_ctx: ReturnType<typeof setup>, asked: { abort: AbortController }) => asked.abort.abort()],
  ])('retries of a lost connection end when %s', async (_name, end) => {
    const asked = { shown: true, abort: new AbortController() };
    let ctx: ReturnType<typeof setup> | undefined;
    ctx = setup(() => {
      if (ctx!.sent.length === 3) end(ctx!, asked as never);
      return 'network';
    });
    const answer = ctx.api.get('/v1/a/', { owner: () => asked.shown, signal: asked.abort.signal }).catch((error: unknown) => error);
    expect(axios.isCancel(await answer)).toBe(true);
    expect(ctx.sent).toHaveLength(3);
    expect(ctx.modals).toHaveLength(0);
  });

  it('requests asked detached from any screen keep retrying whatever screen is in front', async () => {
    let shown = true;
    requestOwner.setScreenProbe(() => () => shown);
    let calls = 0;
    const ctx = setup(() => {
      shown = false;
      return ++calls <= 2 ? 'network' : { status: 200, data: 'settings' };
    });
    const screenAsked = ctx.api.get('/v1/screen/').catch((error: unknown) => error);
    expect(axios.isCancel(await screenAsked)).toBe(true);
    calls = 0;
    shown = true;
    const shared = await requestOwner.detached(() => ctx.api.get('/v1/crm/settings/'));
    expect(shared.data).toBe('settings');
    requestOwner.setScreenProbe(undefined);
  });

  it('a write without any response fails at once and tells the user (one modal at a time)', async () => {
    const ctx = setup(() => 'network');
    await expect(ctx.api.post('/v1/a/', {})).rejects.toMatchObject({ code: 'ERR_NETWORK' });
    await expect(ctx.api.patch('/v1/a/1/', {})).rejects.toBeTruthy();
    expect(ctx.sleeps).toEqual([]);
    expect(ctx.modals).toHaveLength(1);
    expect(ctx.modals[0]).toMatchObject({ message: 'interceptors.connection_lost', options: { icon: 'wifi_off' } });
  });

  it('"token_not_valid" signs out even with skip_error_handling', async () => {
    const ctx = setup(() => ({ status: 403, data: { code: 'token_not_valid' } }));
    await expect(ctx.api.get('/v1/a/', { params: { skip_error_handling: true } })).rejects.toBeTruthy();
    expect(ctx.tokens.access).toBeUndefined();
    expect(ctx.hooks.onSessionEnded).toHaveBeenCalled();
    expect(ctx.closeAll).toHaveBeenCalled();
  });

  it.each([
    [{ status: 403, data: { code: 'tenant_required' } }, 'onTenantRequired'],
    [{ status: 409, data: { code: 'integration_disconnected', integration: 'wazzup' } }, 'onIntegrationDisconnected'],
  ] as const)('%j is passed on without a modal', async (reply, hook) => {
    const ctx = setup(() => reply);
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(ctx.hooks[hook]).toHaveBeenCalled();
    expect(ctx.modals).toHaveLength(0);
  });

  it('a disconnect that names no integration fails quietly without reporting an empty name', async () => {
    const ctx = setup(() => ({ status: 409, data: { code: 'integration_disconnected', detail: 'not set up' } }));
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(ctx.hooks.onIntegrationDisconnected).not.toHaveBeenCalled();
    expect(ctx.modals).toHaveLength(0);
  });

  it.each([
    [{ status: 400, data: { name: ['Name is required.'] } }, 'Name is required.', undefined],
    [{ status: 400, data: {} }, undefined, undefined],
    [{ status: 404 }, 'interceptors.not_found', 'interceptor-error-404'],
    [{ status: 502 }, 'interceptors.server_error', 'interceptor-error-502'],
    [{ status: 409, data: { detail: 'in use' } }, 'interceptors.unable_delete', 'interceptor-error-409'],
    [{ status: 409, data: { code: 'user_exists' } }, undefined, undefined],
    [{ status: 404, data: { detail: 'Неправильная страница' } }, undefined, undefined],
    [{ status: 403 }, 'interceptors.forbidden_description', 'interceptor-forbidden'],
  ] as const)('%j → modal %j', async (reply, message, id) => {
    const ctx = setup(() => reply);
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(ctx.modals.map((m) => m.message)).toEqual(message ? [message] : []);
    if (id) expect(ctx.modals[0].options?.id).toBe(id);
  });

  it('shows no second modal for an id already open, and no access-denied modal when signed out', async () => {
    const ctx = setup(() => ({ status: 404 }));
    await expect(ctx.api.get('/v1/a/')).rejects.toBeTruthy();
    await expect(ctx.api.get('/v1/b/')).rejects.toBeTruthy();
    expect(ctx.modals).toHaveLength(1);
    const signedOut = setup(() => ({ status: 403 }), {});
    await expect(signedOut.api.get('/v1/a/')).rejects.toBeTruthy();
    expect(signedOut.modals).toHaveLength(0);
  });
});
