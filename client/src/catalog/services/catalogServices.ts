import { core } from '../../services/core';
import type { ApiClient } from '../../services/core/api/ApiClient';
import type { InventoryCategory, InventoryState } from '../types/InventoryState';
import type { TimePeriod } from '../types/Tariff';
import { DisableService } from './DisableService';
import { FilterStore } from './FilterStore';
import { InventoryGroupService } from './InventoryGroupService';
import { InsuranceService } from './InsuranceService';
import { InventoryService } from './InventoryService';
import { ReferenceListService } from './ReferenceListService';
import { SubleaseService } from './SubleaseService';
import { TariffService } from './TariffService';

export function createCatalogServices(api: ApiClient, reloadConstants: () => void) {
  const filters = new FilterStore(api);
  return {
    filters,
    groups: new InventoryGroupService(api),
    inventories: new InventoryService(api, filters),
    disable: new DisableService(api),
    insurance: new InsuranceService(api),
    subleases: new SubleaseService(api),
    tariffs: new TariffService(api),
    timePeriods: new ReferenceListService<TimePeriod>(api, 'v1/crm/time_periods', reloadConstants),
    states: new ReferenceListService<InventoryState>(api, 'v1/crm/inventories/states', reloadConstants),
    categories: new ReferenceListService<InventoryCategory>(api, 'v1/crm/categories', reloadConstants),
  };
}

export type CatalogServices = ReturnType<typeof createCatalogServices>;

let services: CatalogServices | undefined;

/** The catalogue's services over the application's one API client. */
export function catalog(): CatalogServices {
  services ??= createCatalogServices(core().api, () => core().settings.loadConstants());
  return services;
}
