import type { Inventory } from '../../catalog';
import type { ApiClient } from '../../services/core/api/ApiClient';
import { FREE_UNIT_STATUS, vehicleLineBody, vehicleOrderBody, type LineTariff, type VehicleLinkInput } from '../utils/vehicleLink';

const QUIET = { params: { skip_error_handling: true } };

/** Links a vehicle to a client: a new order with one rental line of that unit. */
export class VehicleLinkService {
  constructor(private readonly api: Pick<ApiClient, 'get' | 'post' | 'delete'>) {}

  /** Free units matching the search (a page is plenty for a picker). */
  async freeUnits(search: string): Promise<Inventory[]> {
    const { data } = await this.api.get('/v1/crm/inventories/', {
      params: { status: FREE_UNIT_STATUS, search: search.trim() || undefined, page: 1, pageSize: 20, skip_loader: true, skip_error_handling: true },
    });
    return Array.isArray(data) ? data : data?.results ?? [];
  }

  /**
   * Creates the order, then its line. When the line is refused the new order would stay behind
   * empty (and a retry would add another), so it is removed again before the refusal goes on.
   */
  async link(input: VehicleLinkInput, client: number, unit: Pick<Inventory, 'rental_point'>, tariff?: LineTariff): Promise<number> {
    const orderBody = vehicleOrderBody(input, client, unit.rental_point);
    const { data: order } = await this.api.post<{ id: number }>('/v1/crm/requests/', orderBody, QUIET);
    try {
      await this.api.post('/v1/crm/requests/inventories/', vehicleLineBody(input, { id: order.id, rent_end: orderBody.rent_end }, client, tariff), QUIET);
    } catch (error) {
      await this.api.delete(`/v1/crm/requests/${order.id}/`, QUIET).catch(() => undefined);
      throw error;
    }
    return order.id;
  }
}
