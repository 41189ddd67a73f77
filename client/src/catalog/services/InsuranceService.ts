import type { ApiClient } from '../../services/core/api/ApiClient';
import type { Insurance } from '../types/Insurance';

/** A vehicle's insurance policy: read, replaced whole, or deleted. */
export class InsuranceService {
  constructor(private readonly api: ApiClient) {}

  private url(unitId: number) {
    return `/v1/crm/inventories/${unitId}/insurance/`;
  }

  /** The policy, or null when the unit has none (the service answers 404). */
  async get(unitId: number): Promise<Insurance | null> {
    try {
      // A missing policy is an ordinary answer here, not a failure to report.
      return (await this.api.get<Insurance>(this.url(unitId), { params: { skip_error_handling: true } })).data;
    } catch (error) {
      if ((error as { response?: { status?: number } })?.response?.status === 404) return null;
      throw error;
    }
  }

  async save(unitId: number, insurance: Insurance): Promise<Insurance> {
    return (await this.api.put<Insurance>(this.url(unitId), insurance)).data;
  }

  async delete(unitId: number): Promise<void> {
    await this.api.delete(this.url(unitId));
  }
}
