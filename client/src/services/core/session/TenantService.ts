import { Observable, catchError, defer, map, of, shareReplay } from 'rxjs';
import { isAxiosError } from 'axios';
import type { ApiClient } from '../api/ApiClient';
import { cachedResource } from '../api/cachedResource';
import type { PagedList, QueryParams } from '../api/types/apiTypes';
import { asList } from '../api/utils/asList';
import type { AuthService } from './AuthService';
import type { Session } from './Session';
import type { TenantRequirement } from './TenantRequirement';
import type { Tenant } from './types/sessionTypes';

export interface TenantConnection {
  id: number;
  integration: number;
  connected: boolean;
}

export interface CompanyType {
  id: number;
  code: string;
  name?: string;
}

const QUIET = { skip_error_handling: true } as const;

/** The user's tenants, the current one, its module connections and its set-up steps. */
export class TenantService {
  readonly tenants$: Observable<Tenant[]>;
  readonly tenant$: Observable<Tenant | null>;
  readonly integrations$: Observable<TenantConnection[]>;
  readonly onboarding$: Observable<string[]>;
  /** Whether the company the page is addressed to exists (a 404 says it does not). */
  readonly exists$: Observable<boolean>;

  private readonly tenantsResource;
  private readonly tenantResource;
  private readonly integrationsResource;
  private readonly onboardingResource;

  constructor(
    private readonly api: ApiClient,
    private readonly session: Session,
    private readonly auth: AuthService,
    private readonly requirement: TenantRequirement,
  ) {
    // The user's companies follow the user; the rest is the current company's own.
    const signedIn$ = auth.tenantScope$;
    this.tenantsResource = cachedResource<Tenant[]>(
      auth.userId$,
      async () => {
        const { data } = await api.get('/v1/tenant/', { params: QUIET });
        const list = asList<Tenant>(data);
        if (list) {
          if (list.length) requirement.clear();
          else if (!session.tenantId()) requirement.require();
        }
        return list ?? [];
      },
      [],
    );
    this.tenantResource = cachedResource<Tenant | null>(
      signedIn$,
      async () => (await api.get<Tenant>('/v1/tenant/account/', { params: QUIET })).data ?? null,
      null,
    );
    this.integrationsResource = cachedResource<TenantConnection[]>(
      signedIn$,
      async () => asList<TenantConnection>((await api.get('/v1/tenant/integrations/', { params: QUIET })).data) ?? [],
      [],
    );
    this.onboardingResource = cachedResource<string[]>(
      signedIn$,
      async () =>
        (asList<{ step: string }>((await api.get('/v1/tenant/onboarding/', { params: QUIET })).data) ?? []).map(
          (entry) => entry.step,
        ),
      [],
    );
    this.tenants$ = this.tenantsResource.stream$;
    this.tenant$ = this.tenantResource.stream$;
    this.integrations$ = this.integrationsResource.stream$;
    this.onboarding$ = this.onboardingResource.stream$;
    this.exists$ = defer(() => api.get<{ exists?: boolean }>('exists/', { params: QUIET })).pipe(
      map((response) => response.data?.exists !== false),
      catchError((error) => of(!(isAxiosError(error) && error.response?.status === 404))),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
  }

  getTenant(): void {
    this.tenantResource.reload();
  }

  listIntegrations(): void {
    this.integrationsResource.reload();
  }

  getOnboarding(): void {
    this.onboardingResource.reload();
  }

  loadTenants(): void {
    this.tenantsResource.reload();
  }

  async trackOnboarding(steps: string[], personal: boolean): Promise<void> {
    for (const step of steps) {
      await this.api
        .post('/v1/tenant/onboarding/', { step, personal }, { params: { skip_error_handling: true, skip_loader: true } })
        .catch(() => undefined);
    }
    this.getOnboarding();
  }

  async listTenants(query: QueryParams): Promise<PagedList<Tenant>> {
    const { data } = await this.api.get('/v1/tenant/', { params: { ...query, skip_loader: true } });
    const list = asList<Tenant>(data) ?? [];
    return Array.isArray(data) ? { count: list.length, next: null, results: list } : (data as PagedList<Tenant>);
  }

  /** Another company reloads every stream of a company's data (through the session's tenant). */
  setTenant(tenant: Pick<Tenant, 'id'>): void {
    const changed = this.session.tenantId() !== String(tenant.id);
    this.session.setTenantId(tenant.id);
    this.auth.getProfile();
    if (!changed) this.getTenant();
  }

  async createTenant(fields: Record<string, unknown>): Promise<Tenant> {
    const { data } = await this.api.post<Tenant>('/v1/tenant/', fields);
    this.setTenant(data);
    return data;
  }

  async updateTenant(fields: Partial<Tenant>): Promise<Tenant> {
    const { data } = await this.api.patch<Tenant>('/v1/tenant/account/', fields);
    this.getTenant();
    return data;
  }

  async sendLogo(form: FormData): Promise<unknown> {
    return (await this.api.post('/v1/tenant/logo/', form)).data;
  }

  async getCompanyTypes(): Promise<CompanyType[]> {
    return asList<CompanyType>((await this.api.get('/v1/tenant/company_types/')).data) ?? [];
  }
}
