import type { Order } from '../types/Order';

/**
 * The cards of the grid view: pages accumulate as they are asked for; a page reloaded drops
 * the pages after it; an order shown on an earlier page is not repeated.
 */
export function mergeGridPage(pages: Map<number, Order[]>, page: number, results: Order[]): Map<number, Order[]> {
  const next = new Map([...pages].filter(([number]) => number < page));
  next.set(page, results);
  return next;
}

export function gridOrders(pages: Map<number, Order[]>): Order[] {
  const seen = new Set<number>();
  return [...pages.keys()].sort((a, b) => a - b).flatMap((page) => pages.get(page)!.filter((order) => !seen.has(order.id) && seen.add(order.id)));
}
