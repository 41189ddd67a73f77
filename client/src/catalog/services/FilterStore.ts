import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';

export interface StoredFilter {
  key: string | null;
  filter: Record<string, unknown>;
}

/** "filter_" and the open order's id: the key long id lists are stored under. */
export const filterKeyFor = (orderId: number | string | null | undefined) =>
  orderId === null || orderId === undefined || orderId === '' ? null : `filter_${orderId}`;

/**
 * The saved filter store. While an order is open in the editor it holds that order's key; long
 * id lists travel as that key instead of in the query string.
 */
export class FilterStore extends ResourceService<StoredFilter> {
  private key: string | null = null;

  constructor(api: ApiClient) {
    super(api, 'v1/crm/filters');
  }

  /** The editor opened (an order id) or closed (null) an order. */
  setOrder(orderId: number | string | null): void {
    this.key = filterKeyFor(orderId);
  }

  currentKey(): string | null {
    return this.key;
  }

  /** Stores `filter` under the current key; nothing without one. Returns the key. */
  async store(filter: Record<string, unknown>): Promise<string | null> {
    if (!this.key) return null;
    const key = this.key;
    await this.post({ key, filter });
    return key;
  }

  /** The stored filter of the current key (nothing asked without a key). */
  async read(): Promise<StoredFilter> {
    if (!this.key) return { key: null, filter: {} };
    return this.get(this.key);
  }
}
