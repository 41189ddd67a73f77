import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, StoredLink } from '../types/attachmentTypes';
import { ScopedLists, scopeListLoader } from './ScopedLists';

/** Web links of any record; every change reloads the current filter. */
export class LinksService extends ResourceService<StoredLink> {
  private filter: AttachmentScope | null = null;
  private readonly lists = new ScopedLists<StoredLink>(scopeListLoader<StoredLink>(this.api, this.getUrl()));

  constructor(api: ApiClient) {
    super(api, 'v1/attachments/links');
  }

  /** Makes this record the current filter and loads its links. */
  override async list(kind?: string | QueryParams, id?: number | string | null): Promise<PagedList<StoredLink>> {
    const scope = typeof kind === 'string' ? { content_type: kind, object_id: id } : ((kind ?? {}) as unknown as AttachmentScope);
    this.filter = { content_type: scope.content_type, object_id: scope.object_id };
    const results = (await this.lists.cache(this.filter)) ?? [];
    return { count: results.length, next: false, results };
  }

  private reload(): void {
    if (this.filter) void this.lists.cache(this.filter);
  }

  linksFor$(scope: AttachmentScope) {
    return this.lists.for$({ content_type: scope.content_type, object_id: scope.object_id });
  }

  override async post(link: unknown): Promise<StoredLink> {
    const saved = await super.post(link);
    this.reload();
    return saved;
  }

  async update(id: number | string, link: unknown): Promise<StoredLink> {
    const saved = (await this.api.put<StoredLink>(this.getUrl(id), link)).data;
    this.reload();
    return saved;
  }

  override async delete(id: number | string): Promise<unknown> {
    const answer = await super.delete(id);
    this.reload();
    return answer;
  }
}
