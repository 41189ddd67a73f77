import { useAddressFilters } from '../../hooks/useAddressFilters';
import { HistoryTable } from './HistoryTable';

/** Every check of the tenant. */
export default function HistoryTab() {
  const { filters, setFilters } = useAddressFilters();
  return <HistoryTable filters={filters} setFilters={setFilters} />;
}
