import { beforeEach, describe, expect, it } from 'vitest';
import { AccountSwitcher } from '../AccountSwitcher';
import { Session } from '../Session';
import { decodeJwt } from '../utils/decodeJwt';
import { displayName, userRole } from '../utils/displayName';
import { tenantNeedsSetup } from '../utils/tenantNeedsSetup';

const jwt = (payload: object) => `h.${btoa(JSON.stringify(payload)).replace(/=+$/, '').replace(/\+/g, '-').replace(/\//g, '_')}.s`;

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  window.history.replaceState(null, '', '/');
});

describe('Session', () => {
  it('a sign-in answer with tenant_id selects that tenant; one without keeps the current one', () => {
    const session = new Session();
    session.setTenantId(3);
    session.setToken({ access: 'a', refresh: 'r' });
    expect(session.tenantId()).toBe('3');
    session.setToken({ access: 'a', refresh: 'r', tenant_id: 12 });
    expect(session.tenantId()).toBe('12');
    expect(localStorage.getItem('tenant_id')).toBe('12');
    expect(JSON.parse(localStorage.getItem('token')!)).toEqual({ access: 'a', refresh: 'r', tenant_id: 12 });
  });

  it('reads the stored token on every call (another window may have changed it)', () => {
    const session = new Session();
    session.setToken({ access: 'a', refresh: 'r' });
    localStorage.setItem('token', JSON.stringify({ access: 'b', refresh: 'r2' }));
    expect(session.getAccess()).toBe('b');
    localStorage.setItem('token', 'not json');
    expect(session.getToken()).toBeUndefined();
  });

  it('the query parameter tenant selects the tenant here and as default, and leaves the address', () => {
    window.history.replaceState(null, '', '/orders?tenant=12&page=2');
    new Session().applyStartupTenant();
    expect(sessionStorage.getItem('tenant_id')).toBe('12');
    expect(localStorage.getItem('tenant_id')).toBe('12');
    expect(window.location.pathname + window.location.search).toBe('/orders?page=2');
  });

  it('a new window takes the persistent tenant; focusing a window makes its tenant the default', () => {
    localStorage.setItem('tenant_id', '5');
    const session = new Session();
    session.applyStartupTenant();
    expect(session.tenantId()).toBe('5');
    sessionStorage.setItem('tenant_id', '8');
    const stop = session.followWindowFocus();
    window.dispatchEvent(new Event('focus'));
    expect(localStorage.getItem('tenant_id')).toBe('8');
    stop();
  });

  it('holdsUser compares the user ids of refresh tokens', () => {
    const session = new Session();
    session.setToken({ access: 'a', refresh: jwt({ user_id: 4 }) });
    expect(session.holdsUser(jwt({ sub: '4' }))).toBe(true);
    expect(session.holdsUser(jwt({ user_id: 5 }))).toBe(false);
    expect(session.holdsUser('garbage')).toBe(false);
  });
});

describe('token payloads and names', () => {
  it.each([
    [jwt({ user_id: 7, exp: 100 }), { userId: '7', exp: 100 }],
    [jwt({ sub: 'u9' }), { userId: 'u9', exp: undefined }],
    [jwt({ exp: 1 }), undefined],
    ['a.b', undefined],
    ['a.!!!.c', undefined],
    [undefined, undefined],
  ])('%s → %j', (token, identity) => {
    expect(decodeJwt(token)).toEqual(identity);
  });

  it('display name takes the first two non-empty of last, first name, e-mail, phone', () => {
    expect(displayName({ last_name: 'Ivanov', first_name: 'Ivan', email: 'i@x.kz' })).toBe('Ivanov Ivan');
    expect(displayName({ last_name: ' ', first_name: 'Aida', email: 'a@x.kz', phone: '+7' })).toBe('Aida a@x.kz');
    expect(displayName({ phone: '+77011234567' })).toBe('+77011234567');
    expect(userRole({ is_staff: true, is_sublease: true })).toBe('staff');
  });

  it.each([
    [{ id: 1, name: 'Новая компания', type: 2 }, true],
    [{ id: 1, name: '', type: 2 }, true],
    [{ id: 1, name: 'RentCam', type: null }, true],
    [{ id: 1, name: 'RentCam', type: 2 }, false],
  ])('company %j needs set-up: %s', (tenant, needs) => {
    expect(tenantNeedsSetup(tenant)).toBe(needs);
  });
});

describe('quick account switching', () => {
  it('remembers who signed in, never their tokens, and drops token entries of older builds', () => {
    const session = new Session();
    session.setToken({ access: 'a1', refresh: jwt({ user_id: 1 }) });
    localStorage.setItem('tokenMap', JSON.stringify({ 9: { access: 'x', refresh: 'y', exp: 1 } }));
    const switcher = new AccountSwitcher(session);
    switcher.rememberCurrent({ id: 1, email: 'cashier@x.kz', first_name: 'Aida' });
    session.setToken({ access: 'a2', refresh: jwt({ user_id: 2 }) });
    switcher.rememberCurrent({ id: 2, email: 'owner@x.kz' });

    const stored = localStorage.getItem('tokenMap')!;
    expect(stored).not.toContain('a1');
    expect(stored).not.toContain('refresh');
    expect(switcher.others()).toEqual([{ userId: '1', email: 'cashier@x.kz', name: 'Aida cashier@x.kz' }]);
    expect(switcher.forgetCurrent()).toEqual([{ userId: '1', email: 'cashier@x.kz', name: 'Aida cashier@x.kz' }]);
  });

  it('signing out from the menu forgets the account that signed out (read before the token is gone)', async () => {
    const session = new Session();
    const switcher = new AccountSwitcher(session);
    session.setToken({ access: 'a1', refresh: jwt({ user_id: 1 }) });
    switcher.rememberCurrent({ id: 1, email: 'cashier@x.kz' });
    session.setToken({ access: 'a2', refresh: jwt({ user_id: 2 }) });
    switcher.rememberCurrent({ id: 2, email: 'owner@x.kz' });

    await expect(switcher.signOut(async () => Promise.reject(new Error('refused')))).rejects.toThrow('refused');
    expect(Object.keys(switcher.accounts())).toEqual(['1', '2']);
    const remaining = await switcher.signOut(async () => session.removeToken());
    expect(remaining.map((account) => account.email)).toEqual(['cashier@x.kz']);
    expect(Object.keys(switcher.accounts())).toEqual(['1']);
  });
});
