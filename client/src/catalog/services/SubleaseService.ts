import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import type { Sublease } from '../types/Inventory';

export type SubleaseInput = Pick<Sublease, 'inventory' | 'user' | 'start_at' | 'end_at'> & { percent: string | number | null };

/** Sublease periods of units: who earns which share of a unit's revenue, and when. */
export class SubleaseService extends ResourceService<Sublease> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/subleases');
  }

  /** The body the service expects: an empty percentage is "0", empty days are null. */
  static body(input: SubleaseInput) {
    const percent = input.percent === null || input.percent === '' ? '0' : String(input.percent);
    return { inventory: input.inventory, user: input.user, percent, start_at: input.start_at || null, end_at: input.end_at || null };
  }

  create(input: SubleaseInput) {
    return this.post(SubleaseService.body(input));
  }

  update(id: number, input: SubleaseInput) {
    return this.patch(id, SubleaseService.body(input));
  }
}
