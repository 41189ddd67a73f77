import { Observable, Subject, catchError, combineLatest, distinctUntilChanged, firstValueFrom, from, map, merge, of, shareReplay, switchMap, tap } from 'rxjs';
import type { ApiClient } from '../api/ApiClient';
import { requestOwner } from '../api/requestOwner';
import type { MessagePresenter } from '../api/types/apiTypes';
import { postToNativeHost } from '../native/nativeHost';
import type { Session } from './Session';
import type { Profile, TokenObject } from './types/sessionTypes';

const PROFILE_PATH = '/v1/auth/profile/';

export interface RegisterFields {
  email: string;
  phone: string;
  password: string;
  checked: boolean;
  code: string;
}

/** The signed-in user: profile, sign-in, registration, recovery and sign-out. */
export class AuthService {
  private readonly reload$ = new Subject<void>();
  /** Each value the profile takes (null: nobody, or the load failed). */
  private readonly profileLoads$ = new Subject<Profile | null>();

  /** `null` when nobody is signed in; nothing emitted yet while the first load runs. */
  readonly profile$: Observable<Profile | null>;
  readonly authorized$: Observable<boolean>;
  /** The signed-in user's id, or null; changes when another account signs in. */
  readonly userId$: Observable<number | null>;
  /**
   * Who is signed in to which company ("user@tenant"), or null: the key of every stream of a
   * company's own data, so another company's settings, roles or modules are never kept.
   */
  readonly tenantScope$: Observable<string | null>;

  constructor(
    private readonly api: ApiClient,
    private readonly session: Session,
    private readonly modals: Pick<MessagePresenter, 'closeAll'>,
  ) {
    this.profile$ = merge(session.token$, this.reload$).pipe(
      switchMap(() => {
        if (!session.getToken()) return of(null);
        // The session's own data: asked for no screen in particular.
        return from(requestOwner.detached(() => api.get<Profile>(PROFILE_PATH))).pipe(
          map((response) => response.data ?? null),
          catchError(() => {
            session.removeToken();
            postToNativeHost('logout');
            return of(null);
          }),
        );
      }),
      // After the switch: a failed load signs out, and that sign-out's null is the outcome.
      tap((profile) => this.profileLoads$.next(profile)),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
    this.userId$ = this.profile$.pipe(
      map((profile) => (profile ? profile.id : null)),
      distinctUntilChanged(),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
    this.tenantScope$ = combineLatest([this.userId$, session.tenantId$]).pipe(
      map(([userId, tenantId]) => (userId === null ? null : `${userId}@${tenantId ?? ''}`)),
      distinctUntilChanged(),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
    this.authorized$ = this.profile$.pipe(
      map((profile) => !!profile),
      distinctUntilChanged(),
      tap((authorized) => authorized && postToNativeHost('authorized')),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
  }

  getProfile(): void {
    this.reload$.next();
  }

  async updateProfile(changes: Partial<Profile>): Promise<Profile> {
    const { data } = await this.api.patch<Profile>(PROFILE_PATH, changes);
    this.getProfile();
    return data;
  }

  /** Interface preferences: true when saved. */
  async saveUiSettings(uiSettings: Record<string, unknown>): Promise<boolean> {
    try {
      await this.api.patch(PROFILE_PATH, { ui_settings: uiSettings }, { params: { skip_error_handling: true } });
      this.getProfile();
      return true;
    } catch {
      return false;
    }
  }

  /**
   * Stores the answer (the profile reloads through `token$`). `quiet`: the caller reports a
   * refusal itself (once, beside its fields) instead of the API client's modal.
   */
  async login(username: string, password: string, { quiet = false } = {}): Promise<TokenObject> {
    const options = quiet ? { params: { skip_error_handling: true } } : undefined;
    const { data } = await this.api.post<TokenObject>('/v1/auth/login/', { username, password }, options);
    this.session.setToken(data);
    return data;
  }

  /**
   * Signs in and waits for the profile that follows: the profile, or null when it failed to
   * load (that failure signs out again and has been reported by the API client).
   */
  async signIn(username: string, password: string): Promise<Profile | null> {
    const keepLoading = this.profile$.subscribe();
    const loaded = firstValueFrom(this.profileLoads$);
    try {
      await this.login(username, password, { quiet: true });
      return await loaded;
    } finally {
      keepLoading.unsubscribe();
    }
  }

  async requestRegisterCode(fields: { email: string; phone: string; turnstile_token?: string }): Promise<unknown> {
    return (await this.api.post('/v1/auth/register/code/', fields)).data;
  }

  async register(fields: RegisterFields): Promise<unknown> {
    const { data } = await this.api.post<Partial<TokenObject>>('/v1/tenant/register/', fields, {
      params: { skip_error_handling: true },
    });
    if (data && data.access) this.session.setToken(data as TokenObject);
    else await this.login(fields.email, fields.password);
    return data;
  }

  async logout(): Promise<unknown> {
    const { data } = await this.api.post('/v1/auth/logout/', { refresh: this.session.getRefresh() });
    postToNativeHost('logout');
    this.clearLocal();
    return data;
  }

  /** Signs out on this machine whatever the service says. */
  logoutLocal(): void {
    postToNativeHost('logout');
    const refresh = this.session.getRefresh();
    if (refresh) {
      this.api.post('/v1/auth/logout/', { refresh }, { params: { skip_error_handling: true } }).catch(() => undefined);
    }
    this.clearLocal();
  }

  private clearLocal(): void {
    this.session.removeToken();
    this.session.removeTenantId();
    this.modals.closeAll();
    this.getProfile();
  }

  async passwordResetInit(email: string): Promise<unknown> {
    return (await this.api.post('/v1/auth/reset/init/', { email })).data;
  }

  async passwordResetVerify(email: string, otp: string): Promise<{ token: string }> {
    return (await this.api.post<{ token: string }>('/v1/auth/reset/verify/', { email, otp })).data;
  }

  async passwordResetConfirm(email: string, token: string, password: string): Promise<unknown> {
    return (await this.api.post('/v1/auth/reset/confirm/', { email, token, password })).data;
  }
}
