import { Select, Spin } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { CLIENT_PAGE_SIZE, searchClients, type ClientSummary } from '../services/clientLookup';

const SEARCH_DELAY_MS = 300;

const clientLabel = (client: ClientSummary) => [client.name || `#${client.id}`, client.phone].filter(Boolean).join(' · ');

/** Searchable client list: 20 per page, more pages on scroll, search 300 ms after typing. */
export function ClientPicker({ ticks, disabled, onPick }: { ticks?: unknown[]; disabled?: boolean; onPick(client: ClientSummary): void }) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const [clients, setClients] = useState<ClientSummary[]>([]);
  const [page, setPage] = useState(1);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(false);
  const seq = useRef(0);

  const load = async (text: string, nextPage: number) => {
    const mine = ++seq.current;
    setLoading(true);
    try {
      const answer = await searchClients(text, nextPage, ticks);
      if (mine !== seq.current) return;
      setClients((known) => (nextPage === 1 ? answer.results : [...known, ...answer.results.filter((c) => !known.some((k) => k.id === c.id))]));
      setPage(nextPage);
      setHasMore(!!answer.next || answer.count > nextPage * CLIENT_PAGE_SIZE);
    } catch {
      if (mine === seq.current && nextPage === 1) setClients([]);
    } finally {
      if (mine === seq.current) setLoading(false);
    }
  };

  useEffect(() => {
    const timer = setTimeout(() => void load(search.trim(), 1), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search]);

  return (
    <Select
      data-testid="order-client-picker"
      showSearch
      disabled={disabled}
      style={{ width: '100%' }}
      placeholder={t('orders.client.search')}
      filterOption={false}
      onSearch={setSearch}
      value={null}
      notFoundContent={loading ? <Spin size="small" /> : t('common.no_data')}
      options={clients.map((client) => ({ value: client.id, label: clientLabel(client) }))}
      onSelect={(id: number | null) => {
        const client = clients.find((c) => c.id === id);
        if (client) onPick(client);
      }}
      onPopupScroll={(event) => {
        const list = event.target as HTMLElement;
        if (hasMore && !loading && list.scrollTop + list.clientHeight >= list.scrollHeight - 40) void load(search.trim(), page + 1);
      }}
    />
  );
}
