import type { ApiClient } from '../../../services/core/api/ApiClient';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { ServiceLine } from '../types/ServiceLine';
import type { ServicePayload } from '../utils/planServiceSave';

const QUIET = { params: { skip_error_handling: true } } as const;

/** Service lines of orders (`v1/crm/requests/services`); the save's calls report failures to it. */
export class ServiceLinesResource extends ResourceService<ServiceLine> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests/services');
  }

  async ofOrder(orderId: number): Promise<ServiceLine[]> {
    return (await fetchAllPages<ServiceLine>(this.api, this.getUrl(), { request: orderId })).results;
  }

  patchLine(id: number, body: ServicePayload): Promise<ServiceLine> {
    return this.patch(id, body, QUIET);
  }

  postLine(body: ServicePayload): Promise<ServiceLine> {
    return this.post(body, QUIET);
  }
}
