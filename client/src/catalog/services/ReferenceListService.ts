import type { ApiClient } from '../../services/core/api/ApiClient';
import { fetchAllPages } from '../../services/core/api/fetchAllPages';
import { NotifyingResource } from './NotifyingResource';

/**
 * A tenant list that is also delivered with the constants (periods, conditions, categories):
 * every change reloads the constants so pickers see it.
 */
export class ReferenceListService<T> extends NotifyingResource<T> {
  constructor(
    api: ApiClient,
    uri: string,
    private readonly reloadConstants: () => void,
  ) {
    super(api, uri);
  }

  protected afterWrite(): void {
    this.reloadConstants();
  }

  async all(): Promise<T[]> {
    return (await fetchAllPages<T>(this.api, this.getUrl())).results;
  }
}
