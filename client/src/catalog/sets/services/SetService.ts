import { core } from '../../../services/core';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import type { InventorySet, SetStatistics } from '../types/InventorySet';

/** Sets (kits) of the catalogue. */
export class SetService extends ResourceService<InventorySet> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/inventories/sets');
  }

  /** Statistics of the sets the list filters select. */
  async general(params?: QueryParams): Promise<SetStatistics> {
    return (await this.api.get<SetStatistics>(this.getUrl('general'), { params })).data;
  }
}

let service: SetService | undefined;

/** The set resource over the application's one API client. */
export function setService(): SetService {
  service ??= new SetService(core().api);
  return service;
}
