import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios';
import { firstValueFrom, filter } from 'rxjs';
import { beforeEach, describe, expect, it } from 'vitest';
import { ApiClient } from '../../api/ApiClient';
import { LoadingRegistry } from '../../api/LoadingRegistry';
import { AuthService } from '../AuthService';
import { Session } from '../Session';
import { TenantRequirement } from '../TenantRequirement';
import { TenantService } from '../TenantService';

type Routes = Record<string, { status: number; data?: unknown } | undefined>;

/** The session services over a scripted service: "METHOD path" → answer. */
function setup(routes: Routes) {
  const calls: string[] = [];
  const session = new Session();
  const shown: string[] = [];
  const messages = { showMessageModal: (text: string) => void shown.push(text), isOpen: () => false, closeAll: () => undefined };
  const api = new ApiClient({
    baseURL: 'http://service',
    session,
    loading: new LoadingRegistry(),
    messages,
    language: () => 'ru',
    translate: (key) => key,
    sleep: async () => undefined,
  });
  const adapter: AxiosAdapter = async (config: InternalAxiosRequestConfig) => {
    const key = `${config.method?.toUpperCase()} ${config.url}`;
    calls.push(key);
    const reply = routes[key] ?? { status: 404 };
    const response = { data: reply.data ?? {}, status: reply.status, statusText: '', headers: {}, config };
    if (reply.status >= 400) throw new AxiosError('fail', 'ERR_BAD_REQUEST', config, {}, response as never);
    return response;
  };
  api.http.defaults.adapter = adapter;
  const auth = new AuthService(api, session, messages);
  const requirement = new TenantRequirement();
  const tenants = new TenantService(api, session, auth, requirement);
  api.setHooks({ onSessionEnded: () => auth.getProfile(), onTenantRequired: () => requirement.require(), onIntegrationDisconnected: () => undefined });
  return { api, session, auth, tenants, requirement, calls, shown };
}

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});

const profile = { id: 3, email: 'owner@demo.kz' };

describe('AuthService', () => {
  it('signing in stores the answer and loads the profile; with no token nobody is signed in', async () => {
    const ctx = setup({
      'POST /v1/auth/login/': { status: 200, data: { access: 'a', refresh: 'r', tenant_id: 4 } },
      'GET /v1/auth/profile/': { status: 200, data: profile },
    });
    expect(await firstValueFrom(ctx.auth.authorized$)).toBe(false);
    await ctx.auth.login('owner@demo.kz', 'secret123');
    expect(await firstValueFrom(ctx.auth.profile$.pipe(filter(Boolean)))).toEqual(profile);
    expect(ctx.session.tenantId()).toBe('4');
  });

  it('signIn: a refusal goes to the caller alone; a profile failing after a good password ends the wait', async () => {
    const refused = setup({ 'POST /v1/auth/login/': { status: 401, data: { detail: 'Wrong e-mail or password' } } });
    await expect(refused.auth.signIn('owner@demo.kz', 'wrong-pass')).rejects.toMatchObject({ response: { status: 401 } });
    expect(refused.shown).toEqual([]);

    const broken = setup({
      'POST /v1/auth/login/': { status: 200, data: { access: 'a', refresh: 'r' } },
      'GET /v1/auth/profile/': { status: 500 },
    });
    expect(await broken.auth.signIn('owner@demo.kz', 'secret123')).toBeNull();
    expect(broken.session.getAccess()).toBeUndefined();

    const good = setup({
      'POST /v1/auth/login/': { status: 200, data: { access: 'a', refresh: 'r' } },
      'GET /v1/auth/profile/': { status: 200, data: profile },
    });
    expect(await good.auth.signIn('owner@demo.kz', 'secret123')).toEqual(profile);
  });

  it('a profile that fails to load signs out on this machine', async () => {
    localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
    const ctx = setup({ 'GET /v1/auth/profile/': { status: 500 } });
    expect(await firstValueFrom(ctx.auth.profile$)).toBeNull();
    expect(localStorage.getItem('token')).toBeNull();
  });

  it('logout keeps everything when the service refuses; logoutLocal always clears', async () => {
    localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
    const ctx = setup({ 'GET /v1/auth/profile/': { status: 200, data: profile }, 'POST /v1/auth/logout/': { status: 500 } });
    ctx.session.setTenantId(4);
    await expect(ctx.auth.logout()).rejects.toBeTruthy();
    expect(ctx.session.getAccess()).toBe('a');
    ctx.auth.logoutLocal();
    expect(ctx.session.getAccess()).toBeUndefined();
    expect(ctx.session.tenantId()).toBeUndefined();
  });

  it('registration answered without tokens signs in with the same e-mail and password', async () => {
    const ctx = setup({
      'POST /v1/tenant/register/': { status: 201, data: { id: 9 } },
      'POST /v1/auth/login/': { status: 200, data: { access: 'a', refresh: 'r' } },
    });
    await ctx.auth.register({ email: 'new@x.kz', phone: '+77011234567', password: 'secret123', checked: true, code: '123456' });
    expect(ctx.calls).toContain('POST /v1/auth/login/');
    expect(ctx.session.getAccess()).toBe('a');
  });
});

describe('TenantService', () => {
  it.each([
    [{ status: 200, data: { exists: true } }, true],
    [{ status: 200, data: { exists: false } }, false],
    [{ status: 404 }, false],
    [{ status: 502 }, true],
  ])('exists answered %j → %s', async (reply, exists) => {
    const ctx = setup({ 'GET exists/': reply });
    expect(await firstValueFrom(ctx.tenants.exists$)).toBe(exists);
  });

  it('an empty tenant list raises the requirement unless a tenant is chosen; a non-empty one clears it', async () => {
    localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
    const routes: Routes = { 'GET /v1/auth/profile/': { status: 200, data: profile }, 'GET /v1/tenant/': { status: 200, data: [] } };
    const ctx = setup(routes);
    await firstValueFrom(ctx.tenants.tenants$);
    expect(ctx.requirement.required).toBe(true);

    routes['GET /v1/tenant/'] = { status: 200, data: { count: 1, next: null, results: [{ id: 4, name: 'Demo' }] } };
    const next = firstValueFrom(ctx.tenants.tenants$.pipe(filter((list) => list.length > 0)));
    ctx.tenants.loadTenants();
    expect(await next).toEqual([{ id: 4, name: 'Demo' }]);
    expect(ctx.requirement.required).toBe(false);
  });

  it('another account signing in on the same page reloads the tenant', async () => {
    localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
    const routes: Routes = {
      'GET /v1/auth/profile/': { status: 200, data: profile },
      'GET /v1/tenant/account/': { status: 200, data: { id: 4, name: 'First' } },
      'POST /v1/auth/login/': { status: 200, data: { access: 'b', refresh: 'r2', tenant_id: 5 } },
    };
    const ctx = setup(routes);
    expect(await firstValueFrom(ctx.tenants.tenant$)).toEqual({ id: 4, name: 'First' });
    routes['GET /v1/auth/profile/'] = { status: 200, data: { id: 8, email: 'cashier@demo.kz' } };
    routes['GET /v1/tenant/account/'] = { status: 200, data: { id: 5, name: 'Second' } };
    const next = firstValueFrom(ctx.tenants.tenant$.pipe(filter((tenant) => tenant?.id === 5)));
    await ctx.auth.login('cashier@demo.kz', 'secret123');
    expect(await next).toEqual({ id: 5, name: 'Second' });
  });

  it('a 403 "tenant_required" on the current tenant raises the requirement', async () => {
    localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
    const ctx = setup({
      'GET /v1/auth/profile/': { status: 200, data: profile },
      'GET /v1/tenant/account/': { status: 403, data: { code: 'tenant_required' } },
    });
    expect(await firstValueFrom(ctx.tenants.tenant$)).toBeNull();
    expect(ctx.requirement.required).toBe(true);
  });
});
