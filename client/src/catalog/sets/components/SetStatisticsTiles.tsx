import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import type { SetStatistics } from '../types/InventorySet';
import { availableShare } from '../utils/availableShare';

/** Number of sets, free sets with their share, and the revenue of the listed sets. */
export function SetStatisticsTiles({ statistics }: { statistics: SetStatistics | null }) {
  const { t } = useTranslation();
  if (!statistics) return null;
  const tiles = [
    { key: 'count', value: String(statistics.count ?? 0), label: t('sets.statistics.count') },
    { key: 'available', value: `${statistics.set_available ?? 0} · ${availableShare(statistics)}`, label: t('sets.statistics.available') },
    { key: 'amount', value: formatMoney(statistics.amount ?? 0), label: t('sets.statistics.amount') },
  ];
  return (
    <div className="catalog-tiles" data-testid="set-statistics">
      {tiles.map((tile) => (
        <div className="catalog-tile" key={tile.key}>
          <div className="catalog-tile-value">{tile.value}</div>
          <div className="catalog-tile-label">{tile.label}</div>
        </div>
      ))}
    </div>
  );
}
