import type { OrderItem } from '../types/Order';

/**
 * The replacement history of the order's live lines: each replaced line (one with `exchange`)
 * is filed under the line that finally replaced it, oldest first. A chain whose pointers lead
 * to a line the order does not hold, or round in a circle, is filed under no live line.
 */
export function replacementChains(lines: Iterable<OrderItem>): Map<number, OrderItem[]> {
  const byId = new Map<number, OrderItem>();
  for (const line of lines) if (line.id != null) byId.set(line.id, line);
  const replaced = [...byId.values()].filter((line) => line.exchange != null).sort((a, b) => b.id! - a.id!);
  const chains = new Map<number, OrderItem[]>();
  for (const line of replaced) {
    const root = liveSuccessor(line, byId);
    if (root === null) continue;
    const chain = chains.get(root) ?? [];
    chain.push(line);
    chains.set(root, chain);
  }
  for (const chain of chains.values()) chain.sort((a, b) => a.id! - b.id!);
  return chains;
}

function liveSuccessor(line: OrderItem, byId: Map<number, OrderItem>): number | null {
  const seen = new Set<number>([line.id!]);
  let next = byId.get(Number(line.exchange));
  while (next) {
    if (next.exchange == null) return next.id;
    if (seen.has(next.id!)) return null;
    seen.add(next.id!);
    next = byId.get(Number(next.exchange));
  }
  return null;
}
