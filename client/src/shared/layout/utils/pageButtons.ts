export type PageButton = number | 'jump-back' | 'jump-forward';

/** The page buttons of the pager for the current page of `total` pages. */
export function pageButtons(current: number, total: number): PageButton[] {
  if (total <= 7) return Array.from({ length: total }, (_, i) => i + 1);
  if (current <= 4) return [1, 2, 3, 4, 5, 'jump-forward', total];
  if (current >= total - 3) return [1, 'jump-back', total - 4, total - 3, total - 2, total - 1, total];
  return [1, 'jump-back', current - 1, current, current + 1, 'jump-forward', total];
}

/** Where a jump lands: five pages on, within the first and last page. */
export function jumpTarget(current: number, total: number, button: 'jump-back' | 'jump-forward'): number {
  return Math.min(total, Math.max(1, current + (button === 'jump-forward' ? 5 : -5)));
}
