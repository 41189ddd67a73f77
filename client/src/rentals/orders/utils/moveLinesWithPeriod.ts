import type { OrderItem } from '../types/Order';

const time = (value: string | null | undefined) => (value ? Date.parse(value) : NaN);
const iso = (ms: number) => new Date(ms).toISOString();

/**
 * Lines follow a change of the order's period from (s0, e0) to (s1, e1). Returned lines keep
 * their dates; a line that started with the order starts with it, one that ended with it ends
 * with it, and no line is left outside the new period.
 */
export function moveLinesWithPeriod(
  lines: Record<string, OrderItem>,
  s0: string | null,
  e0: string | null,
  s1: string,
  e1: string,
): Record<string, OrderItem> {
  const [oldStart, oldEnd, newStart, newEnd] = [time(s0), time(e0), time(s1), time(e1)];
  const moved: Record<string, OrderItem> = {};
  for (const [key, line] of Object.entries(lines)) {
    if (line.fact_end_at) {
      moved[key] = line;
      continue;
    }
    let start = time(line.start_at);
    let end = time(line.end_at);
    if (Number.isNaN(start) || start === oldStart) start = newStart;
    if (Number.isNaN(end) || end === oldEnd) end = newEnd;
    if (start <= newStart) {
      start = newStart;
      end = Math.max(end, newStart);
    }
    if (end >= newEnd) {
      end = newEnd;
      start = Math.min(start, newEnd);
    }
    moved[key] = { ...line, start_at: iso(start), end_at: iso(end) };
  }
  return moved;
}

/**
 * Service lines follow a change of the order's period: a line keeps its own start when it
 * differs from the old start and the new start is not after it, else takes the new start;
 * the end likewise with the old and new end.
 */
export function moveServicesWithPeriod<T extends { start_at: string | null; end_at: string | null }>(
  services: Record<string, T>,
  s0: string | null,
  e0: string | null,
  s1: string,
  e1: string,
): Record<string, T> {
  const [oldStart, oldEnd, newStart, newEnd] = [time(s0), time(e0), time(s1), time(e1)];
  const moved: Record<string, T> = {};
  for (const [key, line] of Object.entries(services)) {
    const start = time(line.start_at);
    const end = time(line.end_at);
    const keepStart = !Number.isNaN(start) && start !== oldStart && !(newStart > start);
    const keepEnd = !Number.isNaN(end) && end !== oldEnd && !(newEnd < end);
    moved[key] = { ...line, start_at: keepStart ? line.start_at : s1, end_at: keepEnd ? line.end_at : e1 };
  }
  return moved;
}
