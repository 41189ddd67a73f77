import { useAddressFilters } from '../../hooks/useAddressFilters';
import { SetList } from './SetList';

/** The catalogue's sets tab; its filters live in the address. */
export default function SetListPage() {
  const { filters, setFilters } = useAddressFilters();
  return <SetList filters={filters} setFilters={setFilters} />;
}
