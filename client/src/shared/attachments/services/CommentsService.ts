import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, Comment } from '../types/attachmentTypes';
import { ScopedLists, scopeListLoader } from './ScopedLists';

/** The comment thread of any record; every change reloads the scope last asked for. */
export class CommentsService extends ResourceService<Comment> {
  /** The scope last asked for. */
  scope: AttachmentScope | null = null;
  private readonly lists = new ScopedLists<Comment>(scopeListLoader<Comment>(this.api, this.getUrl()));

  constructor(api: ApiClient) {
    super(api, 'v1/attachments/comments');
  }

  async cache(scope: AttachmentScope): Promise<void> {
    this.scope = scope;
    await this.lists.cache(scope);
  }

  commentsFor$(scope: AttachmentScope) {
    return this.lists.for$(scope);
  }

  async refresh(): Promise<void> {
    if (this.scope) await this.lists.cache(this.scope);
  }

  override async post(comment: unknown, options?: RequestOptions): Promise<Comment> {
    const saved = await super.post(comment, options);
    void this.refresh();
    return saved;
  }

  override async patch(id: number | string, changes: unknown, options?: RequestOptions): Promise<Comment> {
    const saved = await super.patch(id, changes, options);
    void this.refresh();
    return saved;
  }

  override async delete(id: number | string, options?: RequestOptions): Promise<unknown> {
    const answer = await super.delete(id, options);
    void this.refresh();
    return answer;
  }
}
