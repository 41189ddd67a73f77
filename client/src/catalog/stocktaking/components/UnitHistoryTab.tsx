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
  // The product is part of the filter: the list waits for the unit rather than asking twice.
  const [loaded, setLoaded] = useState(false);
  const [checking, setChecking] = useState(false);
  const [reloadKey, setReloadKey] = useState(0);
  useEffect(() => {
    setLoaded(false);
    catalog()
      .inventories.get(Number(inventoryId), { params: { skip_loader: true } })
      .then(setUnit, () => setUnit(null))
      .finally(() => setLoaded(true));
  }, [inventoryId]);
  // A unit's whole history, whichever rental point it was checked at.
  const fixed = useMemo(
    () => ({ inventory: Number(inventoryId), ...(unit?.group ? { inventory__group: unit.group } : {}), inventory__rent_point: undefined }),
    [inventoryId, unit?.group],
  );
  return (
    <StocktakingGuard>
      <div data-testid="unit-stocktaking">
        {loaded && <HistoryTable
          filters={filters}
          setFilters={setFilters}
          fixed={fixed}
          oneUnit
          reloadKey={reloadKey}
          toolbar={unit && <Button type="primary" onClick={() => setChecking(true)} data-testid="unit-check-add">{t('inventorization.check.add')}</Button>}
        />}
        {checking && unit && <CheckDialog unit={unit} onClose={() => setChecking(false)} onSaved={() => setReloadKey((key) => key + 1)} />}
      </div>
    </StocktakingGuard>
  );
}
