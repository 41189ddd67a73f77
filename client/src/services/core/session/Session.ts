import { BehaviorSubject } from 'rxjs';
import type { ApiSessionPort } from '../api/ApiClient';
import type { TokenObject } from './types/sessionTypes';
import { decodeJwt } from './utils/decodeJwt';

const TOKEN_KEY = 'token';
const TENANT_KEY = 'tenant_id';

function readJson<T>(storage: Storage, key: string): T | undefined {
  try {
    const raw = storage.getItem(key);
    return raw ? (JSON.parse(raw) as T) : undefined;
  } catch {
    return undefined;
  }
}

/** Tokens and the chosen tenant on this machine. Reads storage each time: windows share it. */
export class Session implements ApiSessionPort {
  readonly token$: BehaviorSubject<TokenObject | undefined>;
  /** This window's company (tenant-scoped data reloads when it changes). */
  readonly tenantId$: BehaviorSubject<string | undefined>;
  private sessionEpoch = 0;

  constructor(
    private readonly persistent: Storage = window.localStorage,
    private readonly perWindow: Storage = window.sessionStorage,
  ) {
    this.token$ = new BehaviorSubject<TokenObject | undefined>(this.getToken());
    this.tenantId$ = new BehaviorSubject<string | undefined>(this.tenantId());
  }

  getToken(): TokenObject | undefined {
    const token = readJson<TokenObject>(this.persistent, TOKEN_KEY);
    return token && typeof token === 'object' ? token : undefined;
  }

  getAccess(): string | undefined {
    return this.getToken()?.access || undefined;
  }

  getRefresh(): string | undefined {
    return this.getToken()?.refresh || undefined;
  }

  /**
   * Stored (with its tenant) before it is published, so listeners read the new session; the
   * token goes first, so data reloaded for the new tenant is asked for with the new token.
   */
  setToken(token: TokenObject): void {
    this.persistent.setItem(TOKEN_KEY, JSON.stringify(token));
    this.sessionEpoch++;
    if (token.tenant_id !== undefined && token.tenant_id !== null && token.tenant_id !== '') {
      this.setTenantId(String(token.tenant_id));
    }
    this.token$.next(token);
  }

  updateAccess(access: string): void {
    this.setToken({ ...(this.getToken() ?? { refresh: '' }), access } as TokenObject);
  }

  updateRefresh(refresh: string): void {
    this.setToken({ ...(this.getToken() ?? { access: '' }), refresh } as TokenObject);
  }

  /**
   * A refreshed pair for the same user: stored without re-publishing `token$` (nothing about
   * the user or tenant changed, so the profile need not reload) and without touching this
   * window's tenant choice.
   */
  storeRefreshed(access: string, refresh: string): void {
    this.persistent.setItem(TOKEN_KEY, JSON.stringify({ ...this.getToken(), access, refresh }));
  }

  removeToken(): void {
    this.persistent.removeItem(TOKEN_KEY);
    this.sessionEpoch++;
    this.token$.next(undefined);
  }

  /** Changes whenever a session ends or another begins (a refreshed token keeps it). */
  epoch(): number {
    return this.sessionEpoch;
  }

  tenantId(): string | undefined {
    return this.perWindow.getItem(TENANT_KEY) || undefined;
  }

  setTenantId(id: string | number): void {
    this.perWindow.setItem(TENANT_KEY, String(id));
    this.persistent.setItem(TENANT_KEY, String(id));
    this.publishTenant();
  }

  removeTenantId(): void {
    this.perWindow.removeItem(TENANT_KEY);
    this.persistent.removeItem(TENANT_KEY);
    this.publishTenant();
  }

  private publishTenant(): void {
    const id = this.tenantId();
    if (id !== this.tenantId$.value) this.tenantId$.next(id);
  }

  /** Whether the stored refresh token belongs to the same user as the given one. */
  holdsUser(refresh: string): boolean {
    const stored = decodeJwt(this.getRefresh());
    const given = decodeJwt(refresh);
    return !!stored && !!given && stored.userId === given.userId;
  }

  /** Tenant id rules at start-up, before anything else runs. */
  applyStartupTenant(location: Location = window.location, history: History = window.history): void {
    const url = new URL(location.href);
    const fromQuery = url.searchParams.get('tenant');
    if (fromQuery) {
      this.setTenantId(fromQuery);
      url.searchParams.delete('tenant');
      history.replaceState(history.state, '', url.pathname + url.search + url.hash);
    } else if (!this.perWindow.getItem(TENANT_KEY)) {
      const persisted = this.persistent.getItem(TENANT_KEY);
      if (persisted) this.perWindow.setItem(TENANT_KEY, persisted);
      this.publishTenant();
    }
  }

  /** The last window the user worked in decides the tenant of the next window opened. */
  followWindowFocus(target: Window = window): () => void {
    const onFocus = () => {
      const id = this.perWindow.getItem(TENANT_KEY);
      if (id) this.persistent.setItem(TENANT_KEY, id);
    };
    target.addEventListener('focus', onFocus);
    return () => target.removeEventListener('focus', onFocus);
  }
}
