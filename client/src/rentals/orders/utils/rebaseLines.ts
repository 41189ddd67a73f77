import type { OrderItem } from '../types/Order';
import { isNewLineKey, savedLineKey } from './lineKeys';

const unitOf = (line: OrderItem) => line.inventory?.id ?? null;
const groupOf = (line: OrderItem) => line.inventory_group ?? line.inventory?.group ?? null;

/**
 * The form's lines put on top of a fresh read of the service's lines (after a save, or after
 * a save that failed half-way).
 *
 * Service lines that were not loaded before are lines this save created, whether or not its
 * answer arrived: each takes the place of the new form line it was created from (the
 * `key` the service keeps; else the first with the same unit, or for quantity lines the
 * same group, and kind), under its saved key, keeping what the user typed.
 * Saved lines keep the form's copy; lines the service no longer has (deleted) drop out, and a
 * retry then sends only what is still missing, never a second copy.
 */
export function rebaseLines(
  form: Record<string, OrderItem>,
  previouslyLoaded: Record<string, OrderItem>,
  fresh: OrderItem[],
): { lines: Record<string, OrderItem>; loaded: Record<string, OrderItem> } {
  const knownIds = new Set(Object.values(previouslyLoaded).map((line) => line.id));
  const loaded: Record<string, OrderItem> = {};
  for (const line of fresh) loaded[savedLineKey(line)] = line;

  const pendingNew = Object.entries(form).filter(([key]) => isNewLineKey(key) || !(key in previouslyLoaded));
  const adopted = new Map<string, string>();
  for (const line of fresh) {
    if (knownIds.has(line.id)) continue;
    const byClientKey = pendingNew.find(([key]) => !adopted.has(key) && key === line.key);
    const match = byClientKey ?? pendingNew.find(
      ([key, candidate]) =>
        !adopted.has(key) &&
        unitOf(candidate) === unitOf(line) &&
        (unitOf(line) !== null || groupOf(candidate) === groupOf(line)) &&
        (candidate.type ?? 0) === (line.type ?? 0),
    );
    if (match) adopted.set(match[0], savedLineKey(line));
  }

  const lines: Record<string, OrderItem> = {};
  for (const [key, line] of Object.entries(form)) {
    const savedKey = adopted.get(key);
    if (savedKey) {
      const saved = loaded[savedKey];
      lines[savedKey] = { ...line, id: saved.id, request: saved.request, fact_start_at: saved.fact_start_at, fact_end_at: saved.fact_end_at };
    } else if (isNewLineKey(key) || !(key in previouslyLoaded)) {
      lines[key] = line;
    } else if (key in loaded) {
      lines[key] = line;
    }
  }
  return { lines, loaded };
}
