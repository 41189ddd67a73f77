import type { OrderItem } from '../types/Order';
import { isNewLineKey, savedIdOfKey, savedLineKey } from './lineKeys';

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
 * Saved lines keep the form's copy, found by line id (a changed unit changes the key); a
 * line the service has meanwhile replaced is history and takes the service's copy. Lines the
 * service no longer has (deleted) drop out, and a retry then sends only what is still missing,
 * never a second copy. Lines the form never knew (split off by a replacement, added elsewhere)
 * join it, so a later save cannot delete them.
 */
export function rebaseLines(
  form: Record<string, OrderItem>,
  previouslyLoaded: Record<string, OrderItem>,
  fresh: OrderItem[],
): { lines: Record<string, OrderItem>; loaded: Record<string, OrderItem> } {
  const knownIds = new Set(Object.values(previouslyLoaded).map((line) => line.id));
  const loaded: Record<string, OrderItem> = {};
  for (const line of fresh) loaded[savedLineKey(line)] = line;
  const freshKeyById = new Map(fresh.map((line) => [line.id, savedLineKey(line)]));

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
    } else {
      const freshKey = freshKeyById.get(savedIdOfKey(key));
      if (freshKey === undefined) continue;
      const served = loaded[freshKey];
      lines[freshKey] = served.exchange != null && line.exchange == null ? served : line;
    }
  }
  const adoptedKeys = new Set(adopted.values());
  for (const [key, served] of Object.entries(loaded)) {
    if (!knownIds.has(served.id) && !adoptedKeys.has(key) && !(key in lines)) lines[key] = served;
  }
  return { lines, loaded };
}
