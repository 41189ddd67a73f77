import { useTranslation } from 'react-i18next';
import type { InventoryStatistics } from '../../types/Inventory';
import { statisticsTiles } from '../../utils/statisticsTiles';

/** Counts of the listed records by status, each with its share. */
export function StatisticsTiles({ statistics, taxi }: { statistics: InventoryStatistics | null; taxi: boolean }) {
  const { t } = useTranslation();
  return (
    <div className="catalog-tiles" data-testid="catalog-tiles">
      {statisticsTiles(statistics, taxi).map((tile) => (
        <div className="catalog-tile" key={tile.key}>
          <div className="catalog-tile-value">{tile.value}</div>
          <div className="catalog-tile-label">
            {t(tile.label)} · {tile.share}
          </div>
        </div>
      ))}
    </div>
  );
}
