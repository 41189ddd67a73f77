import type { ApiClient } from '../../../services/core/api/ApiClient';
import { asList } from '../../../services/core/api/utils/asList';
import type { InventorySet } from '../../../catalog/sets';
import type { OrderItem } from '../../orders/types/Order';

const QUIET = { skip_error_handling: true } as const;

export interface SetProposal {
  set: number;
  time_period: number | null;
  start_at: string | null;
  end_at: string | null;
  /** One entry per kind of requested set: how many, and the unit custom-field values they need. */
  filters: { count: number; filter: Record<string, unknown> }[];
  exclude_ids: number[];
}

/** The sets of an order and the member lines the service proposes for new ones. */
export class OrderSetsResource {
  constructor(private readonly api: ApiClient) {}

  /** The set records of the sets that have lines on the order. */
  async listSets(orderId: number): Promise<InventorySet[]> {
    const { data } = await this.api.get('/v1/crm/requests/sets/', { params: { request: orderId, page: 1, pageSize: 100, skip_loader: true, ...QUIET } });
    return asList<InventorySet>(data) ?? [];
  }

  /** Proposed member lines (nothing is written); failures go to the caller. */
  async postSet(orderId: number, body: SetProposal): Promise<OrderItem[]> {
    const { data } = await this.api.post('/v1/crm/requests/sets/', { request: orderId, ...body }, { params: QUIET });
    return asList<OrderItem>(data) ?? [];
  }
}
