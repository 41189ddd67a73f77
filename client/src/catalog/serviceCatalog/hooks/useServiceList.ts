import { isAxiosError } from 'axios';
import { useEffect, useState } from 'react';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import { serviceCatalog } from '../services/ServiceCatalogResource';
import type { Service, ServiceStatistics } from '../types/Service';

/**
 * One page of services with the statistics of the filter (read again with the first page, or
 * with any page when `statisticsOnEveryPage`); a page beyond the end goes back to page 1.
 */
export function useServiceList(query: QueryParams, onPageGone: () => void, reloadKey: number, statisticsOnEveryPage: boolean) {
  const [page, setPage] = useState<PagedList<Service> | null>(null);
  const [statistics, setStatistics] = useState<ServiceStatistics | null>(null);
  const [loading, setLoading] = useState(false);
  const key = JSON.stringify(query);
  useEffect(() => {
    let alive = true;
    setLoading(true);
    serviceCatalog()
      .list(query)
      .then((answer) => alive && setPage(answer))
      .catch((error) => {
        if (alive && isAxiosError(error) && error.response?.status === 404 && query.page !== 1) onPageGone();
      })
      .finally(() => alive && setLoading(false));
    if (statisticsOnEveryPage || Number(query.page) === 1) {
      const { page: _page, pageSize: _size, ...filters } = query;
      serviceCatalog()
        .general({ ...filters, skip_loader: true })
        .then((answer) => alive && setStatistics(answer))
        .catch(() => alive && setStatistics(null));
    }
    return () => {
      alive = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, reloadKey]);
  return { page, statistics, loading };
}
