import { Button } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { catalog } from '../../services/catalogServices';
import type { Inventory } from '../../types/Inventory';
import { CheckDialog } from './CheckDialog';
import { HistoryTable } from './HistoryTable';
import { StocktakingGuard } from './StocktakingGuard';

/** The checks of one unit, with a new check of it. */
export default function UnitHistoryTab() {
  const { t } = useTranslation();
  const { inventoryId } = useParams();
  const { filters, setFilters } = useAddressFilters();
  const [unit, setUnit] = useState<Inventory | null>(null);
  const [checking, setChecking] = useState(false);
  const [reloadKey, setReloadKey] = useState(0);
  useEffect(() => {
    catalog().inventories.get(Number(inventoryId), { params: { skip_loader: true } }).then(setUnit, () => undefined);
  }, [inventoryId]);
  // The unit's own point decides, not the user's: the history of one unit shows all of it.
  const fixed = useMemo(
    () => ({ inventory: Number(inventoryId), ...(unit?.group ? { inventory__group: unit.group } : {}), inventory__rent_point: undefined }),
    [inventoryId, unit?.group],
  );
  return (
    <StocktakingGuard>
      <div data-testid="unit-stocktaking">
        <HistoryTable
          filters={filters}
          setFilters={setFilters}
          fixed={fixed}
          oneUnit
          reloadKey={reloadKey}
          toolbar={unit && <Button type="primary" onClick={() => setChecking(true)} data-testid="unit-check-add">{t('inventorization.check.add')}</Button>}
        />
        {checking && unit && <CheckDialog unit={unit} onClose={() => setChecking(false)} onSaved={() => setReloadKey((key) => key + 1)} />}
      </div>
    </StocktakingGuard>
  );
}
