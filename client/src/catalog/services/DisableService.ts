import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import { readEveryPage } from '../../services/core/api/readEveryPage';
import { DisableMethod, type DisableRecord, type DisableRequest, type WriteOffType } from '../types/DisableRequest';

export type DisableTarget = Pick<DisableRequest, 'group_ids' | 'inventory_ids' | 'set_ids' | 'service_ids'>;

/** Screens say themselves why the service refused (a unit on rent), so the generic modal stays away. */
const OWN_ERRORS = { params: { skip_error_handling: true } };

/** Archive, delete and write off records, and bring archived ones back. */
export class DisableService extends ResourceService<DisableRecord> {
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

  /** Brings back what the given disable records changed (record ids, not product or unit ids). */
  restore(ids: number[]) {
    return this.post({ ids, disable: false }, OWN_ERRORS);
  }

  /**
   * Brings one archived product or unit back from the archive: through the archive records
   * that name it, so that exactly what archiving changed comes back. Without such a record (one
   * archived before records were kept) the service clears the archive mark itself. Rejects on
   * failure; the caller says so.
   */
  async restoreArchived(kind: 'group_ids' | 'inventory_ids', id: number): Promise<void> {
    const open = await readEveryPage((page) =>
      this.list({ method: DisableMethod.ARCHIVED, restored: false, page, pageSize: 1000, skip_loader: true, skip_error_handling: true }),
    );
    const ids = open.results.filter((record) => (record[kind] ?? []).includes(id)).map((record) => record.id);
    await this.post(ids.length ? { ids, disable: false } : { [kind]: [id], disable: false }, OWN_ERRORS);
  }
}
