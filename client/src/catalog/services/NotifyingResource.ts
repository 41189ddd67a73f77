import { ResourceService } from '../../services/core/api/ResourceService';
import type { RequestOptions } from '../../services/core/api/types/apiTypes';

/** A resource whose every write is followed by `afterWrite` (a list or constants reload). */
export abstract class NotifyingResource<T> extends ResourceService<T> {
  protected abstract afterWrite(): void;

  protected async notifying<R>(work: Promise<R>): Promise<R> {
    const result = await work;
    this.afterWrite();
    return result;
  }

  override post(body: unknown, options?: RequestOptions) {
    return this.notifying(super.post(body, options));
  }

  override patch(id: string | number, body: unknown, options?: RequestOptions) {
    return this.notifying(super.patch(id, body, options));
  }

  override delete(id: string | number, options?: RequestOptions) {
    return this.notifying(super.delete(id, options));
  }
}
