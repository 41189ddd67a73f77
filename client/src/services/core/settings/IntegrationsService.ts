import type { Observable } from 'rxjs';
import type { ApiClient } from '../api/ApiClient';
import { cachedResource } from '../api/cachedResource';
import { ResourceService } from '../api/ResourceService';
import type { QueryParams } from '../api/types/apiTypes';
import { asList } from '../api/utils/asList';
import type { Module } from './types/accessTypes';

const QUIET = { skip_error_handling: true } as const;

/** The catalogue while signed out (compare by identity: a failed load gives a fresh list). */
export const SIGNED_OUT_MODULES: readonly Module[] = Object.freeze([]);

/** The module catalogue and connecting or disconnecting the tenant's modules. */
export class IntegrationsService extends ResourceService<Module> {
  readonly integrations$: Observable<Module[]>;
  private readonly catalogue;

  constructor(
    api: ApiClient,
    signedIn$: Observable<unknown>,
    /** Settings and the tenant's connections change with every connection. */
    private readonly afterChange: () => void,
  ) {
    super(api, 'v1/crm/integrations');
    this.catalogue = cachedResource<Module[]>(
      signedIn$,
      async () => asList<Module>((await api.get(this.getUrl(), { params: QUIET })).data) ?? [],
      SIGNED_OUT_MODULES as Module[],
      () => [],
    );
    this.integrations$ = this.catalogue.stream$;
  }

  listIntegrations(): void {
    this.catalogue.reload();
  }

  private async changed<T>(request: Promise<{ data: T }>): Promise<T> {
    const { data } = await request;
    this.afterChange();
    this.listIntegrations();
    return data;
  }

  connect(slug: string, body: Record<string, unknown>): Promise<unknown> {
    return this.changed(this.api.post(this.getUrl(`${encodeURIComponent(slug)}/connect`), body));
  }

  bulkConnect(items: { slug: string; [field: string]: unknown }[]): Promise<unknown> {
    return this.changed(this.api.post(this.getUrl('bulk_connect'), { items }));
  }

  disconnect(slug: string): Promise<unknown> {
    return this.changed(this.api.post(this.getUrl(`${encodeURIComponent(slug)}/disconnect`), {}));
  }

  async kaspiConnect(phone: string): Promise<unknown> {
    return (await this.api.post(this.getUrl('kaspi/connect'), { phone }, { params: QUIET })).data;
  }

  async kaspiVerify(processId: string | number, otp: string): Promise<unknown> {
    return (await this.api.post(this.getUrl('kaspi/verify'), { process_id: processId, otp }, { params: QUIET })).data;
  }

  async ringostatList(query: QueryParams): Promise<unknown> {
    return (await this.api.get(this.getUrl('ringostat/calls'), { params: query })).data;
  }

  async ringostatOnlineUsers(): Promise<unknown> {
    return (await this.api.get(this.getUrl('ringostat/accounts/online'))).data;
  }

  async ringostatCall(body: Record<string, unknown>): Promise<unknown> {
    return (await this.api.post(this.getUrl('ringostat/outward_call'), body)).data;
  }

  async ringostatCreateContact(body: Record<string, unknown>): Promise<unknown> {
    return (await this.api.post(this.getUrl('ringostat/clients'), body)).data;
  }
}
