import { OrderReceiptRow } from '../../receipts';
import { orderServices } from '../services/orderServices';
import type { OrderItem } from '../types/Order';
import { receiptWithLines } from '../utils/receiptWithLines';

/** The order screen's receipt row: the receipts module's, reading the receipt after a save. */
export function ReceiptRow({ orderId, lines, save }: { orderId: number; lines: Record<string, OrderItem>; save(): Promise<boolean> }) {
  return (
    <OrderReceiptRow
      load={async () => ((await save()) ? receiptWithLines(await orderServices().orders.onReceipt(orderId), lines) : null)}
    />
  );
}
