import { ResourceService } from '../../../services/core/api/ResourceService';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope } from '../types/attachmentTypes';
import { ScopedLists, scopeListLoader } from './ScopedLists';

/** A resource whose lists are kept per scope; deleting an item reloads the scope it was in. */
export class ScopedResource<T> extends ResourceService<T> {
  protected readonly lists = new ScopedLists<T>(scopeListLoader<T>(this.api, this.getUrl()));

  async cache(scope: AttachmentScope): Promise<void> {
    await this.lists.cache(scope);
  }

  override async delete(id: number | string, scopeOrOptions?: AttachmentScope | RequestOptions): Promise<unknown> {
    const scope = scopeOrOptions && 'content_type' in scopeOrOptions ? scopeOrOptions : undefined;
    const answer = await super.delete(id, scope ? undefined : (scopeOrOptions as RequestOptions | undefined));
    if (scope) void this.cache(scope);
    return answer;
  }
}
