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

  constructor(
    private readonly persistent: Storage = window.localStorage,
    private readonly perWindow: Storage = window.sessionStorage,
  ) {
    this.token$ = new BehaviorSubject<TokenObject | undefined>(this.getToken());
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

  /** Stored (with its tenant) before it is published, so listeners read the new session. */
  setToken(token: TokenObject): void {
    if (token.tenant_id !== undefined && token.tenant_id !== null && token.tenant_id !== '') {
      this.setTenantId(String(token.tenant_id));
    }
    this.persistent.setItem(TOKEN_KEY, JSON.stringify(token));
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
    this.token$.next(undefined);
  }

  tenantId(): string | undefined {
    return this.perWindow.getItem(TENANT_KEY) || undefined;
  }

  setTenantId(id: string | number): void {
    this.perWindow.setItem(TENANT_KEY, String(id));
    this.persistent.setItem(TENANT_KEY, String(id));
  }

  removeTenantId(): void {
    this.perWindow.removeItem(TENANT_KEY);
    this.persistent.removeItem(TENANT_KEY);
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
