import type { InventoryStatistics } from '../../types/Inventory';
import { statisticsTiles } from '../../utils/statisticsTiles';

/** Counts of the listed records by status, each with its share. */
export function StatisticsTiles({ statistics, taxi }: { statistics: InventoryStatistics | null; taxi: boolean }) {
  return (
    <div className="catalog-tiles" data-testid="catalog-tiles">
      {statisticsTiles(statistics, taxi).map((tile) => (
        <div className="catalog-tile" key={tile.key}>
          <div className="catalog-tile-value">{tile.value}</div>
          <div className="catalog-tile-label">
            {tile.label} · {tile.share}
          </div>
        </div>
      ))}
    </div>
  );
}
