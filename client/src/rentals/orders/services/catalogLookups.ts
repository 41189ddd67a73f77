import { catalog, type Tariff, type TimePeriod } from '../../../catalog';
import { core } from '../../../services/core';
import type { OrderItemUnit } from '../types/Order';

/** What the editor reads from the catalogue: unit records, a product's tariffs, time periods. */
export interface CatalogLookups {
  units(ids: number[]): Promise<OrderItemUnit[]>;
  tariffsOfGroup(groupId: number): Promise<Tariff[]>;
  /** The tenant's time periods (from the loaded constants, else read once). */
  timePeriods(): Promise<TimePeriod[]>;
}

let periodList: Promise<TimePeriod[]> | undefined;

export const catalogLookups: CatalogLookups = {
  async units(ids) {
    if (!ids.length) return [];
    const page = await catalog().inventories.list({ id__in: ids, page: 1, pageSize: ids.length, skip_loader: true, skip_error_handling: true });
    return page.results as unknown as OrderItemUnit[];
  },
  async tariffsOfGroup(groupId) {
    return (await catalog().tariffs.list({ inventory_group: groupId, page: 1, pageSize: 100, skip_error_handling: true })).results;
  },
  timePeriods() {
    let periods: TimePeriod[] = [];
    core().settings.constants$.subscribe((constants) => {
      periods = (constants.TARIF_TIME_PERIODS ?? []) as unknown as TimePeriod[];
    }).unsubscribe();
    if (periods.some((period) => period.time !== undefined)) return Promise.resolve(periods);
    periodList ??= catalog().timePeriods.list({ page: 1, pageSize: 100, skip_error_handling: true })
      .then((page) => page.results)
      .catch(() => {
        periodList = undefined;
        return [];
      });
    return periodList;
  },
};
