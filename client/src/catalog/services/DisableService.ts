import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import { DisableMethod, type DisableRequest, type WriteOffType } from '../types/DisableRequest';

export type DisableTarget = Pick<DisableRequest, 'group_ids' | 'inventory_ids' | 'set_ids' | 'service_ids'>;

/** Screens say themselves why the service refused (a unit on rent), so the generic modal stays away. */
const OWN_ERRORS = { params: { skip_error_handling: true } };

/** Archive, delete and write off records, and bring archived ones back. */
export class DisableService extends ResourceService<DisableRequest> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/disable');
  }

  archive(target: DisableTarget, comment?: string) {
    return this.post({ ...target, method: DisableMethod.ARCHIVED, disable: true, ...(comment ? { comment } : {}) }, OWN_ERRORS);
  }

  remove(target: DisableTarget) {
    return this.post({ ...target, method: DisableMethod.DELETED, disable: true }, OWN_ERRORS);
  }

  writeOff(inventoryIds: number[], type: WriteOffType, reason: string) {
    return this.post({ inventory_ids: inventoryIds, method: DisableMethod.WRITTEN_OFF, disable: true, extra: { type, comment: reason } }, OWN_ERRORS);
  }

  /** Brings back the records of the given disable records (or products/units by their ids). */
  restore(ids: number[]) {
    return this.post({ ids, disable: false }, OWN_ERRORS);
  }
}
