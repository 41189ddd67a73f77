import { of, type Observable } from 'rxjs';
import { core } from '../../../services/core';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { AgentsService } from './AgentsService';
import { catalogLookups } from './catalogLookups';
import { OrderFilterStore } from './OrderFilterStore';
import { OrderLinesResource } from './OrderLinesResource';
import { OrderResource } from './OrderResource';
import { ReferralResource } from './ReferralResource';
import { ServiceLinesResource } from './ServiceLinesResource';
import { ScheduleResource } from '../../schedule/services/ScheduleResource';

export function createOrderServices(api: ApiClient, signedIn$: Observable<unknown> = of(null)) {
  const lines = new OrderLinesResource(api);
  return {
    orders: new OrderResource(api),
    lines,
    filters: new OrderFilterStore((key, filter) => lines.storeFilter(key, filter)),
    catalog: catalogLookups,
    referrals: new ReferralResource(api),
    serviceLines: new ServiceLinesResource(api),
    schedules: new ScheduleResource(api),
    agents: new AgentsService(api, signedIn$),
  };
}

export type OrderServices = ReturnType<typeof createOrderServices>;

let services: OrderServices | undefined;

/** The order screens' services over the application's one API client. */
export function orderServices(): OrderServices {
  services ??= createOrderServices(core().api, core().auth.tenantScope$);
  return services;
}
