import type { SetStatistics } from '../types/InventorySet';

/** Free sets as a whole percent of all sets ("0%" when there are none). */
export function availableShare(statistics: Pick<SetStatistics, 'set_available' | 'set_count'>): string {
  const total = Number(statistics.set_count);
  const free = Number(statistics.set_available);
  if (!Number.isFinite(total) || total <= 0 || !Number.isFinite(free) || free <= 0) return '0%';
  return `${Math.round((free / total) * 100)}%`;
}
