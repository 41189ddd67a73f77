import { describe, expect, it } from 'vitest';
import { ItemKind } from '../../orders/types/Order';
import { goodsLines, saleLines, saleOffered, type SaleProduct } from '../utils/saleLines';

const fields = { rent_start: '2026-12-20T05:00:00.000Z', rent_end: '2026-12-23T05:00:00.000Z' };
let n = 0;
const key = () => `key_t${++n}`;

describe('shop good lines', () => {
  it.each<[string, Partial<SaleProduct>, number, { price: string; tarif: number | null; free: number | null; count: number }]>([
    ['at the first tariff\'s price, with the free stock', { tarifs: [{ id: 4, name: 'Piece', price: '350.00' }, { id: 5, name: 'Other', price: '1' }], inventories_free: 12 }, 3, { price: '350.00', tarif: 4, free: 12, count: 3 }],
    ['without a tariff at price 0 and unknown stock', { tarifs: [] }, 1, { price: '0', tarif: null, free: null, count: 1 }],
    ['a tariff without a price counts as 0', { tarifs: [{ id: 6, name: 'x', price: '' }] }, 2, { price: '0', tarif: 6, free: null, count: 2 }],
    ['no lines for a count of 0 or less', { tarifs: [] }, 0, { price: '', tarif: null, free: null, count: 0 }],
  ])('%s', (_name, product, count, want) => {
    const lines = Object.values(saleLines({ id: 9, name: 'Water', ...product }, count, fields, key));
    expect(lines).toHaveLength(want.count);
    for (const line of lines) {
      expect(line).toMatchObject({
        id: null, inventory: null, inventory_group: 9, type: ItemKind.SELL, tarif: want.tarif, tarif_price: want.price, tarif_duration: '',
        start_at: fields.rent_start, end_at: fields.rent_end, warehouse: null, counterparty: null, available_amount: want.free,
      });
    }
  });

  it('keys each piece apart, and the goods block takes only live SELL lines', () => {
    const added = saleLines({ id: 9, name: 'Water', tarifs: [] }, 2, fields);
    expect(Object.keys(added)).toHaveLength(2);
    expect(Object.keys(added).every((k) => k.startsWith('key_'))).toBe(true);
    const rent = { ...Object.values(added)[0], type: ItemKind.RENT };
    const replaced = { ...Object.values(added)[0], exchange: 5 };
    expect(goodsLines({ ...added, r: rent, x: replaced }).map(([k]) => k)).toEqual(Object.keys(added));
  });

  it.each<[unknown, boolean]>([[['group', 'sale'], true], [['group', 'inventory'], false], [[], false], [undefined, false], ['sale', false]])(
    'product types %j offer goods: %s',
    (types, offered) => expect(saleOffered({ rent_product_types: types })).toBe(offered),
  );
});
