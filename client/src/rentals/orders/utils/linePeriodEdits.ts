import type { OrderItem } from '../types/Order';

/** The lines and the order's period after one line's own date was edited. */
export interface LinePeriodEdit {
  lines: Record<string, OrderItem>;
  rent_start: string | null;
  rent_end: string | null;
}

const time = (value: string | null | undefined) => (value ? Date.parse(value) : NaN);
const iso = (ms: number) => new Date(ms).toISOString();
const finite = (values: number[]) => values.filter((value) => !Number.isNaN(value));

function keyOf(lines: Record<string, OrderItem>, match: (line: OrderItem) => boolean): string | null {
  return Object.keys(lines).find((key) => match(lines[key])) ?? null;
}

/** The line this one replaced (its `exchange` names this line). */
const predecessorKey = (lines: Record<string, OrderItem>, line: OrderItem) =>
  line.id == null ? null : keyOf(lines, (other) => other.exchange === line.id);

/** The line that replaced this one. */
const successorKey = (lines: Record<string, OrderItem>, line: OrderItem) =>
  line.exchange == null ? null : keyOf(lines, (other) => other.id === line.exchange);

/**
 * A line's new start. A line that replaced another keeps the chain closed: the replaced line
 * ends where this one starts, and the start goes no earlier than the replaced line's start or
 * the order's start. A line with no predecessor that starts before the order widens the order.
 * The line's end never stays before its start.
 */
export function editLineStart(lines: Record<string, OrderItem>, key: string, start: string, orderStart: string | null, orderEnd: string | null): LinePeriodEdit {
  const line = lines[key];
  let at = time(start);
  if (!line || Number.isNaN(at)) return { lines, rent_start: orderStart, rent_end: orderEnd };
  const next = { ...lines };
  const before = predecessorKey(lines, line);
  let rentStart = orderStart;
  if (before) {
    at = Math.max(at, ...finite([time(lines[before].start_at), time(orderStart)]));
    next[before] = { ...lines[before], end_at: iso(at) };
  } else if (Number.isNaN(time(orderStart)) || at < time(orderStart)) {
    rentStart = iso(at);
  }
  const end = time(line.end_at);
  next[key] = { ...line, start_at: iso(at), end_at: Number.isNaN(end) || end < at ? iso(at) : line.end_at };
  return { lines: next, rent_start: rentStart, rent_end: orderEnd };
}

/**
 * A line's new end. A replaced line keeps the chain closed: its successor starts where it
 * ends, and the end goes no later than the successor's end or the order's end. A line that
 * nothing replaced and that ends after the order widens the order. The line's start never
 * stays after its end.
 */
export function editLineEnd(lines: Record<string, OrderItem>, key: string, end: string, orderStart: string | null, orderEnd: string | null): LinePeriodEdit {
  const line = lines[key];
  let at = time(end);
  if (!line || Number.isNaN(at)) return { lines, rent_start: orderStart, rent_end: orderEnd };
  const next = { ...lines };
  const after = successorKey(lines, line);
  let rentEnd = orderEnd;
  if (after) {
    at = Math.min(at, ...finite([time(lines[after].end_at), time(orderEnd)]));
    next[after] = { ...lines[after], start_at: iso(at) };
  } else if (Number.isNaN(time(orderEnd)) || at > time(orderEnd)) {
    rentEnd = iso(at);
  }
  const start = time(line.start_at);
  next[key] = { ...line, end_at: iso(at), start_at: Number.isNaN(start) || start > at ? iso(at) : line.start_at };
  return { lines: next, rent_start: orderStart, rent_end: rentEnd };
}
