import type { ReceiptData } from '../../receipts';
import type { OrderItem } from '../types/Order';

/** The receipt data with the editor's lines, so a set lists its units. */
export function receiptWithLines(data: ReceiptData, lines: Record<string, OrderItem>): ReceiptData {
  return {
    ...data,
    inventories: Object.values(lines).map((line) => ({ set: line.set ?? null, inventory: line.inventory?.id ?? null, inventory_name: line.inventory?.name ?? null })),
  };
}
