import { useContext, useMemo } from 'react';
import { useParams } from 'react-router-dom';
import { GroupContext } from '../../components/pages/GroupContext';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { HistoryTable } from './HistoryTable';
import { StocktakingGuard } from './StocktakingGuard';

/** The checks of a product's units. */
export default function GroupHistoryTab() {
  const { id } = useParams();
  const group = useContext(GroupContext);
  const groupId = group?.id ?? Number(id);
  const { filters, setFilters } = useAddressFilters();
  const fixed = useMemo(() => ({ inventory__group: groupId }), [groupId]);
  return (
    <StocktakingGuard>
      <div data-testid="group-stocktaking">
        <HistoryTable filters={filters} setFilters={setFilters} fixed={fixed} group={groupId} />
      </div>
    </StocktakingGuard>
  );
}
