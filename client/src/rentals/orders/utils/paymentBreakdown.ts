import type { PriceOutput } from '../../pricing';

export interface BreakdownLine {
  /** Translation key of the label; also names the line for tests. */
  label: string;
  amount: number;
  /** A part of the line above it. */
  nested?: boolean;
  /** The tax line: its percent, and whether the amount is already inside the prices. */
  tax?: { percent: number; included: boolean };
}

export interface PaymentBreakdown {
  lines: BreakdownLine[];
  total: number;
  /** The total without discounts, when it is larger (shown struck through). */
  beforeDiscount: number | null;
}

const num = (value: unknown) => {
  const number = Number(value ?? 0);
  return Number.isFinite(number) ? number : 0;
};

/**
 * The payment panel's lines from the price engine's output: prices of items, services and
 * delivery (each only above 0), the tax, the penalty, the discount with its item and order
 * parts, and the total.
 */
export function paymentBreakdown(
  output: PriceOutput,
  order: { tax_percent?: unknown; tax_included?: unknown; penalty_amount?: unknown },
): PaymentBreakdown {
  const lines: BreakdownLine[] = [];
  const positive = (label: string, amount: number) => amount > 0 && lines.push({ label, amount });
  positive('payment.inventory_price', num(output.priceInventory));
  positive('payment.service_price', num(output.priceService));
  positive('payment.delivery_price', num(output.priceDelivery));
  const tax = num(output.priceTax);
  if (tax > 0) {
    const included = order.tax_included === true || order.tax_included === 'true';
    lines.push({ label: 'orders.side_menu.taxes_amount', amount: tax, tax: { percent: num(order.tax_percent), included } });
  }
  lines.push({ label: 'payment.penalty_amount', amount: num(order.penalty_amount) });
  const discount = num(output.discountAmount);
  if (discount > 0) {
    const items = num(output.discountItemRowAmount);
    lines.push(
      { label: 'payment.discount', amount: discount },
      { label: 'payment.inventory_discount', amount: items, nested: true },
      { label: 'payment.order_discount', amount: Math.max(discount - items, 0), nested: true },
    );
  }
  const total = num(output.priceDiscount);
  const before = num(output.priceBeforeDiscount);
  return {
    lines,
    total,
    beforeDiscount: before > total ? before : null,
  };
}
