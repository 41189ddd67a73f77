import { afterEach, describe, expect, it } from 'vitest';
import { applyZoneOffset } from '../../../services/core/dates/zoneOffset';
import { priceOrder } from '../../pricing';
import { ItemKind, OrderStatus, RentType, type Order, type OrderItem } from '../types/Order';
import { fieldsFromOrder } from '../utils/orderFields';
import { editorPriceInput } from '../utils/editorPriceInput';

const START = '2026-12-20T05:00:00.000Z';
const order: Order = { id: 7, status: OrderStatus.REQUEST, client: null, rent_start: START, rent_end: '2026-12-23T05:00:00.000Z', tax_percent: '0' };
const line = (extra: Partial<OrderItem>): OrderItem => ({
  id: null, inventory: { id: 1 }, inventory_group: 1, type: ItemKind.RENT, tarif: 1, tarif_price: '2500', tarif_duration: '1 00:00:00',
  start_at: null, end_at: null, ...extra,
});

describe('editor totals from the form', () => {
  it.each<[string, Record<string, OrderItem>, Partial<Order>, string]>([
    ['two units for three days at the order\'s dates', { a: line({}), b: line({ inventory: { id: 2 } }) }, {}, '15000'],
    ['a line with its own shorter period', { a: line({ end_at: '2026-12-21T05:00:00.000Z', start_at: START }) }, {}, '2500'],
    ['a sold good counts once', { a: line({ type: ItemKind.SELL, tarif_price: '900', tarif_duration: '' }) }, {}, '900'],
    ['tax added on top', { a: line({}) }, { tax_percent: '12', tax_included: false }, '8400'],
  ])('%s', (_name, lines, changes, due) => {
    const loaded = { ...order, ...changes };
    const output = priceOrder(editorPriceInput(loaded, fieldsFromOrder(loaded), lines));
    expect(Number(output.priceDiscount)).toBe(Number(due));
  });

  it('counts a whole-order rule row with the tenant rule it names, and nothing for an unknown rule', () => {
    const rows = [{ id: 1, type: 0, discount: 4, discount_amount: '0', destination: 'request' }];
    const rules = new Map([[4, { id: 4, name: 'Regular', discount: '10', discount_type: 0 }]]);
    const lines = { a: line({}), b: line({ inventory: { id: 2 } }) };
    expect(Number(priceOrder(editorPriceInput(order, fieldsFromOrder(order), lines, rows, rules)).priceDiscount)).toBe(13500);
    const unknown = priceOrder(editorPriceInput(order, fieldsFromOrder(order), lines, rows));
    expect([Number(unknown.priceDiscount), unknown.unknownDiscountRules]).toEqual([15000, [4]]);
  });

  describe('counts the days of a daily order in the service\'s zone', () => {
    afterEach(() => applyZoneOffset(undefined));
    // 18:30Z to 19:30Z the next day: 23:30 to 00:30 two days later at UTC+5, 00:30 to 01:30 the next day at UTC+6.
    const daily: Order = { ...order, type: RentType.DAY, rent_start: '2026-12-15T18:30:00Z', rent_end: '2026-12-16T19:30:00Z' };
    it.each([
      [undefined, 7500],
      [360, 5000],
    ])('offset %s: due %i', (offset, due) => {
      applyZoneOffset(offset);
      const output = priceOrder(editorPriceInput(daily, fieldsFromOrder(daily), { a: line({}) }));
      expect(Number(output.priceDiscount)).toBe(due);
    });
  });
});
