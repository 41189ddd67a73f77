import { describe, expect, it } from 'vitest';
import { priceOrder, type PriceInput } from '../../pricing';
import { paymentBreakdown } from '../utils/paymentBreakdown';

const DAY = '1 00:00:00';
const START = '2026-12-20T10:00:00+05:00';
const END = '2026-12-21T10:00:00+05:00';
const item = (id: number, price: number) => ({ key: `k${id}`, id, tarif_price: price, tarif_duration: DAY, start_at: START, end_at: END });
const order = (extra: Partial<PriceInput>): PriceInput => ({
  rent_start: START,
  rent_end: END,
  inventories: [item(31, 1000)],
  ...extra,
});
const lines = (input: PriceInput, fields: Parameters<typeof paymentBreakdown>[1] = input) =>
  paymentBreakdown(priceOrder(input), fields);

describe('payment panel lines', () => {
  it('adds tax on top: prices, the tax with its percent, delivery, and the total', () => {
    const input = order({ tax_percent: 12, tax_included: false, price_delivery: 500 });
    const breakdown = lines(input, { tax_percent: '12.00', tax_included: false, penalty_amount: null });
    expect(breakdown.lines).toEqual([
      { label: 'payment.inventory_price', amount: 1000 },
      { label: 'payment.delivery_price', amount: 500 },
      { label: 'orders.side_menu.taxes_amount', amount: 120, tax: { percent: 12, included: false } },
      { label: 'payment.penalty_amount', amount: 0 },
    ]);
    expect([breakdown.total, breakdown.beforeDiscount]).toEqual([1620, null]);
  });

  it('keeps an included tax inside the total and says so', () => {
    const input = order({ tax_percent: 12, tax_included: true, price_delivery: 500 });
    const breakdown = lines(input, { tax_percent: 12, tax_included: true });
    const tax = breakdown.lines.find((line) => line.tax);
    expect(tax?.tax).toEqual({ percent: 12, included: true });
    expect(tax!.amount).toBe(Number(priceOrder(input).priceTax));
    expect(breakdown.total).toBe(1500);
  });

  it('splits the discount into item rows and the order part, and strikes the price before discount', () => {
    const input = order({
      inventories: [item(31, 1000), item(32, 2000)],
      discounts: [
        { id: 1, type: 1, discount_amount: 100, request_inventory: 31, destination: 1 },
        { id: 2, type: 0, discount: 4, destination: 'request' },
      ],
      discountRules: [{ id: 4, name: 'Regular', discount: 10, discount_type: 0 }],
      penalty_amount: 300,
    });
    const breakdown = lines(input);
    expect(breakdown.lines.filter((line) => line.label.includes('discount'))).toEqual([
      { label: 'payment.discount', amount: 400 },
      { label: 'payment.inventory_discount', amount: 100, nested: true },
      { label: 'payment.order_discount', amount: 300, nested: true },
    ]);
    expect(breakdown.lines.find((line) => line.label === 'payment.penalty_amount')?.amount).toBe(300);
    expect([breakdown.total, breakdown.beforeDiscount]).toEqual([2900, 3300]);
  });
});
