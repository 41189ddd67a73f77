import type { ApiClient } from './ApiClient';
import type { PagedList, QueryParams, RequestOptions } from './types/apiTypes';

/** Base of every resource service: a resource path without slashes at either end. */
export class ResourceService<T = any> {
  constructor(
    protected readonly api: ApiClient,
    readonly uri: string,
  ) {}

  /** "/<uri>/" or "/<uri>/<sub>/". */
  getUrl(sub?: string | number): string {
    const base = `/${this.uri}`;
    return sub === undefined || sub === '' ? `${base}/` : `${base}/${sub}/`;
  }

  async list(params?: QueryParams): Promise<PagedList<T>> {
    return (await this.api.get<PagedList<T>>(this.getUrl(), { params })).data;
  }

  async get(id: string | number, options?: RequestOptions): Promise<T> {
    return (await this.api.get<T>(this.getUrl(id), options)).data;
  }

  async post(body: unknown, options?: RequestOptions): Promise<T> {
    return (await this.api.post<T>(this.getUrl(), body, options)).data;
  }

  async patch(id: string | number, body: unknown, options?: RequestOptions): Promise<T> {
    return (await this.api.patch<T>(this.getUrl(id), body, options)).data;
  }

  async delete(id: string | number, options?: RequestOptions): Promise<unknown> {
    return (await this.api.delete(this.getUrl(id), options)).data;
  }
}
