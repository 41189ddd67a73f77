import type { OrderItem } from '../types/Order';

const SAVED_ID = /^[1-9]\d*$/;

/** The key of a line loaded from the service: "<line id>-<unit id>", or the line id alone. */
export function savedLineKey(line: Pick<OrderItem, 'id' | 'inventory'>): string {
  return line.inventory ? `${line.id}-${line.inventory.id}` : `${line.id}`;
}

/** A fresh key for a line that exists only in the form. */
export function newLineKey(unitId?: number | null, random: () => number = Math.random): string {
  const token = random().toString(36).slice(2, 10) || '0';
  return unitId == null ? `key_${token}` : `key_${token}-${unitId}`;
}

/**
 * The line id a key names, or null for a key of a new line. Only a plain positive integer
 * before the first "-" names a saved line: "", " 12", "1e3", "0x1A" or "Infinity" would pass a
 * numeric parse and make a new line look saved.
 */
export function savedIdOfKey(key: string): number | null {
  const head = key.split('-', 1)[0];
  return SAVED_ID.test(head) ? Number(head) : null;
}

export const isNewLineKey = (key: string) => savedIdOfKey(key) === null;
