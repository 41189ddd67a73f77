import type { QueryParams } from '../../../services/core/api/types/apiTypes';
import { useCatalogList } from '../../hooks/useCatalogList';
import { serviceCatalog } from '../services/ServiceCatalogResource';
import type { Service, ServiceStatistics } from '../types/Service';

/**
 * One page of services with the statistics of the filter (read again with the first page, or
 * with any page when `statisticsOnEveryPage`); a page beyond the end goes back to page 1.
 */
export function useServiceList(query: QueryParams, onPageGone: () => void, reloadKey: number, statisticsOnEveryPage: boolean) {
  return useCatalogList<Service, ServiceStatistics>((q) => serviceCatalog().list(q), query, onPageGone, reloadKey, {
    load: (filters) => serviceCatalog().general(filters),
    readOn: (q) => statisticsOnEveryPage || Number(q.page) === 1,
  });
}
