import { useEffect, useRef, useState } from 'react';
import type { PagedList } from '../../services/core/api/types/apiTypes';
import { clientServices } from '../services/clientServices';
import type { Client, ClientStats } from '../types/Client';
import { filtersKey, listParams, statsParams, type ClientListFilters } from '../utils/listFilters';

/**
 * The page and statistics of the client list for the given filters. Neither request repeats
 * while its own filters are unchanged; late answers of older requests are dropped; with
 * `append` a later page is added to the rows already shown.
 */
export function useClientList(filters: ClientListFilters, options: { yandex: boolean; append: boolean; reloadToken: number }) {
  const [page, setPage] = useState<PagedList<Client> | null>(null);
  const [stats, setStats] = useState<ClientStats>({});
  const [loading, setLoading] = useState(false);
  const sequence = useRef(0);
  const statsSequence = useRef(0);
  const lastList = useRef<string>();
  const lastStats = useRef<string>();
  const { yandex, append, reloadToken } = options;

  const params = listParams(filters);
  const listKey = `${filtersKey(params)}|${reloadToken}`;
  const statsKey = `${filtersKey(statsParams(filters))}|${reloadToken}`;

  useEffect(() => {
    if (lastList.current === listKey) return;
    lastList.current = listKey;
    const mine = ++sequence.current;
    setLoading(true);
    clientServices()
      .clients.listClients(params, { yandex })
      .then((next) => {
        if (mine !== sequence.current) return;
        setPage((shown) =>
          append && shown && Number(params.page) > 1 ? { ...next, results: [...shown.results, ...(next.results ?? [])] } : next,
        );
      })
      .catch(() => undefined)
      .finally(() => mine === sequence.current && setLoading(false));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [listKey]);

  useEffect(() => {
    if (lastStats.current === statsKey) return;
    lastStats.current = statsKey;
    const mine = ++statsSequence.current;
    clientServices()
      .clients.general({ ...statsParams(filters), skip_loader: true })
      .then((next) => mine === statsSequence.current && setStats(next))
      .catch(() => undefined);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [statsKey]);

  return { page, stats, loading };
}
