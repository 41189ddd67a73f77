type Dated = { start_at?: string | null; end_at?: string | null };

/**
 * Whether an order is "Flexible": its own start and end, its lines' and its services' dates
 * hold more than two distinct moments (a regular order has every line on the order's dates).
 */
export function isFlexOrder(orderStart: string | null, orderEnd: string | null, lines: Dated[], services: Dated[]): boolean {
  const moments = new Set<number>();
  const add = (value: string | null | undefined) => {
    const at = value ? Date.parse(value) : NaN;
    if (!Number.isNaN(at)) moments.add(at);
  };
  add(orderStart);
  add(orderEnd);
  for (const item of [...lines, ...services]) {
    add(item.start_at);
    add(item.end_at);
  }
  return moments.size > 2;
}
