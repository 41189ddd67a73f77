import { core } from '../../../services/core';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import type { Service, ServiceStatistics, ServiceTariff, ServiceTariffBody } from '../types/Service';

/** Services of the catalogue and their tariffs. */
export class ServiceCatalogResource extends ResourceService<Service> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/services');
  }

  async general(params: QueryParams = {}): Promise<ServiceStatistics> {
    return (await this.api.get<ServiceStatistics>(this.getUrl('general'), { params })).data;
  }

  /** The picture goes in its own multipart request (a file, or '' to remove it). */
  uploadImage(id: number, image: Blob | '') {
    const form = new FormData();
    form.append('image', image);
    return this.patch(id, form);
  }

  async createTarif(serviceId: number, body: ServiceTariffBody): Promise<ServiceTariff> {
    return (await this.api.post<ServiceTariff>(this.getUrl(`${serviceId}/tarifs`), { ...body, service: serviceId })).data;
  }

  async updateTarif(serviceId: number, tariffId: number, body: Partial<ServiceTariffBody>): Promise<ServiceTariff> {
    return (await this.api.patch<ServiceTariff>(this.getUrl(`${serviceId}/tarifs/${tariffId}`), body)).data;
  }

  async deleteTarif(serviceId: number, tariffId: number): Promise<void> {
    await this.api.delete(this.getUrl(`${serviceId}/tarifs/${tariffId}`));
  }
}

let resource: ServiceCatalogResource | undefined;

/** The services resource over the application's one API client. */
export function serviceCatalog(): ServiceCatalogResource {
  resource ??= new ServiceCatalogResource(core().api);
  return resource;
}
