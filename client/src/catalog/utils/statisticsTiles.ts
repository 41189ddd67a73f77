import type { InventoryStatistics, StatisticsBlock } from '../types/Inventory';

const KEYS: (keyof StatisticsBlock)[] = ['count', 'count_free', 'count_reserved', 'count_inrent', 'count_broken', 'count_repair', 'count_warehouse'];
const LABELS = KEYS.map((key) => `catalog.tiles.${key}`);
const TAXI_LABELS = LABELS.map((label, i) => (i === 1 || i === 3 || i === 4 ? label.replace('tiles.', 'tiles.taxi.') : label));

export interface Tile {
  key: string;
  /** Translation key. */
  label: string;
  value: number;
  share: string;
}

const num = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : Number(value) || 0);

/** Company and sublease counts added per key, each with its share of the total. */
export function statisticsTiles(statistics: InventoryStatistics | null | undefined, taxi: boolean): Tile[] {
  const sum = (key: keyof StatisticsBlock) => num(statistics?.company?.[key]) + num(statistics?.sublease?.[key]);
  const total = sum('count');
  const labels = taxi ? TAXI_LABELS : LABELS;
  return KEYS.map((key, i) => {
    const value = sum(key);
    return { key, label: labels[i], value, share: `${total > 0 ? Math.round((value / total) * 100) : 0}%` };
  });
}
