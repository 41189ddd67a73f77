import type { PriceInput } from '../types/PriceInput';
import type { PriceOutput } from '../types/PriceOutput';
import { readId } from '../utils/readers';
import { lineKey } from './OrderLines';
import { priceOrder } from './priceOrder';

/** Lines whose amounts cannot be counted; both empty when only their sum is too large. */
export interface PriceFailure {
  lineKeys: string[];
  serviceKeys: string[];
}

export type PriceAttempt = { output: PriceOutput; failure: null } | { output: null; failure: PriceFailure };

function attempt(input: PriceInput): PriceOutput | null {
  try {
    return priceOrder(input);
  } catch {
    return null;
  }
}

function keysFailingAlone<T>(lines: T[] | null | undefined, alone: (line: T) => PriceInput): string[] {
  if (!Array.isArray(lines)) return [];
  return lines.flatMap((line, index) => {
    if (attempt(alone(line))) return [];
    const { key, id } = (line ?? {}) as { key?: unknown; id?: unknown };
    return [lineKey(key, readId(id), index)];
  });
}

/**
 * `priceOrder` for a screen that prices while the user types: it never throws. When the amounts
 * go beyond what can be counted exactly, the answer names the lines that fail on their own, so
 * that the screen can mark those fields and keep everything typed.
 */
export function tryPriceOrder(input: PriceInput): PriceAttempt {
  const output = attempt(input);
  if (output) return { output, failure: null };
  return {
    output: null,
    failure: {
      lineKeys: keysFailingAlone(input.inventories, (item) => ({ ...input, inventories: [item], services: [] })),
      serviceKeys: keysFailingAlone(input.services, (service) => ({ ...input, inventories: [], services: [service] })),
    },
  };
}
