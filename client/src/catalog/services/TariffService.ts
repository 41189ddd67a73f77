import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import type { PagedList, QueryParams } from '../../services/core/api/types/apiTypes';
import type { Tariff } from '../types/Tariff';

export const TARIFF_PAGE_SIZE = 10;

/** Tariffs of products, units and set items. */
export class TariffService extends ResourceService<Tariff> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/tarifs');
  }

  listPageForGroup(groupId: number, page: number, saleable: boolean, params: QueryParams = {}): Promise<PagedList<Tariff>> {
    return this.list({ ...params, inventory_group: groupId, time_period__isnull: saleable, page, pageSize: TARIFF_PAGE_SIZE });
  }

  listPageForInventory(inventoryId: number, page: number, scope?: 'inventory', params: QueryParams = {}): Promise<PagedList<Tariff>> {
    return this.list({ ...params, for_inventory: inventoryId, ...(scope ? { scope } : {}), page, pageSize: TARIFF_PAGE_SIZE });
  }

  listForSet(setId: number): Promise<PagedList<Tariff>> {
    return this.list({ inventory_set__set: setId, inventory_set_price__isnull: false });
  }

  async bulkCreate(tarifs: Partial<Tariff>[]) {
    return (await this.api.post(this.getUrl('bulk_create'), { tarifs })).data;
  }

  async bulkUpdate(body: unknown) {
    return (await this.api.post(this.getUrl('bulk_update'), body)).data;
  }

  /** Creates `add` and changes `edit` (each with its id) in one call. */
  async bulk(change: { add?: Partial<Tariff>[]; edit?: Partial<Tariff>[] }, params?: QueryParams) {
    return (await this.api.post(this.getUrl('bulk'), { add: change.add ?? [], edit: change.edit ?? [] }, { params })).data;
  }
}
