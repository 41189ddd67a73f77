import dayjs from 'dayjs';
import { describe, expect, it } from 'vitest';
import { LOCAL_ZONE } from '../../../services/core/formats/toLocalZone';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { OrderStatus, PaymentStatus, type Order } from '../types/Order';
import { ScanBuffer } from '../utils/ScanBuffer';
import { orderIdFromBarcode } from '../utils/orderBarcode';
import { extraFilters, missingCustomFields } from '../utils/orderCustomFields';
import { ExportAmount } from '../../../clients/utils/tableExport';
import { orderExportTable } from '../utils/orderExport';
import { tabSwitchSearch } from '../utils/orderListQuery';
import { presetRange } from '../utils/rangePresets';
import { shownColumnKeys, toggledColumns } from '../utils/tableColumns';

const FIELDS: CustomFieldDefinition[] = [
  { name: 'contract', label: 'Contract', type: 'string', required: true, filter: true },
  { name: 'insured', label: 'Insured', type: 'boolean' },
  { name: 'note', label: 'Note', type: 'string', required: true },
];

describe('date range presets', () => {
  // 00:30 on 1 January in Almaty is still 31 December in UTC: the Almaty calendar counts.
  const newYear = dayjs.tz('2027-01-01T00:30:00', LOCAL_ZONE);
  it.each([
    ['for_the_current_year', '2027-01-01', '2027-12-31'],
    ['for_the_current_month', '2027-01-01', '2027-01-31'],
    ['last_month', '2026-12-01', '2026-12-31'],
    ['for_all_time', '2024-03-01', '2027-12-31'],
  ] as const)('%s', (preset, start, end) => {
    expect(presetRange(preset, '2024-02-29T20:00:00Z', newYear)).toEqual({ start_at: start, end_at: end });
  });

  it('"all time" needs the tenant\'s creation day', () => {
    expect(presetRange('for_all_time', null, newYear)).toBeNull();
    expect(presetRange('for_all_time', 'not a date', newYear)).toBeNull();
  });

  it('last month of March is February, whatever day it is', () => {
    expect(presetRange('last_month', null, dayjs.tz('2028-03-31T12:00:00', LOCAL_ZONE))).toEqual({ start_at: '2028-02-01', end_at: '2028-02-29' });
  });
});

describe('switching tabs', () => {
  const stored: Record<string, string> = { '/orders/inrent': '-debt', '/orders/completed': 'drop table', '/orders/requests': 'rent_start' };
  const storedFor = (path: string) => stored[path] ?? null;
  const current = new URLSearchParams('page=4&pageSize=20&ordering=price_discount&search=Canon&start_at=2026-12-01&end_at=2026-12-31&extra__contract=K-1');

  it.each([
    ['inrent', 'pageSize=20&search=Canon&start_at=2026-12-01&end_at=2026-12-31&extra__contract=K-1&ordering=-debt'],
    ['completed', 'pageSize=20&search=Canon&start_at=2026-12-01&end_at=2026-12-31&extra__contract=K-1'],
    ['requests', 'pageSize=20&search=Canon&start_at=2026-12-01&end_at=2026-12-31&extra__contract=K-1'],
  ] as const)('to %s: page 1, filters kept, that tab\'s own ordering', (tab, search) => {
    expect(tabSwitchSearch(current, tab, storedFor)).toBe(search);
  });
});

describe('custom order fields', () => {
  it('only fields marked as filters reach the list request', () => {
    const params = new URLSearchParams('extra__contract=K-1&extra__note=x&extra__contract2=y&search=a');
    expect(extraFilters(params, FIELDS)).toEqual({ extra__contract: 'K-1' });
  });

  it.each([
    [{}, ['contract', 'note']],
    [{ contract: '  ', note: 'ok' }, ['contract']],
    [{ contract: 0, note: [] }, ['note']],
    [{ contract: 'K-1', note: 'n', insured: null }, []],
  ])('required fields left empty in %j', (extra, names) => {
    expect(missingCustomFields(FIELDS, extra).map((field) => field.name)).toEqual(names);
  });
});

describe('order list export', () => {
  const t = (key: string) => key;
  const order = (patch: Partial<Order>): Order => ({ id: 1, status: OrderStatus.INRENT, client: null, rent_start: null, rent_end: null, ...patch });

  it('writes one row per order with the debt rule, items and custom fields', () => {
    const { columns, rows } = orderExportTable([
      order({
        id: 17, client: { id: 3, name: 'Aigerim', phone: '+77010000001' }, payment_status: PaymentStatus.PAID, debt: '500', price: '12000.50', price_discount: '10000', paid_amount: '10000',
        rent_start: '2026-12-20T05:00:00Z', rent_end: '2026-12-22T05:00:00Z', rent_fact_start: '2026-12-20T05:10:00Z', autorenewal: true,
        inventories: [{ id: 1, inventory_name: 'Canon R5', inventory_unique_id: 'C-1' }, { id: 2, inventory_name: 'Tripod', inventory_unique_id: null }],
        extra: { contract: '=HYPERLINK("x")', insured: true },
      }),
      order({ id: 18, status: OrderStatus.DEBTOR, deleted: true, payment_status: PaymentStatus.PARTLY_PAID, debt: '-5', extra: { insured: false } }),
    ], { t, singleInventory: false, cars: false, customFields: FIELDS });
    expect(columns.map(([key]) => key)).toEqual([
      'id', 'client_name', 'client_phone', 'status', 'rent_start', 'rent_fact_start', 'rent_end', 'rent_fact_end', 'price', 'price_discount', 'paid_amount', 'debt', 'created_at', 'items',
      'extra_contract', 'extra_insured', 'extra_note',
    ]);
    expect(columns[0][1]).toBe('№');
    const [first, second] = rows;
    expect(first).toMatchObject({
      id: 17, client_name: 'Aigerim', client_phone: '+77010000001', status: 'common.order_status.inrent', price: new ExportAmount('12000.50'), debt: new ExportAmount('0.00'),
      rent_start: '20.12.2026 10:00', rent_fact_start: '20.12.2026 10:10', rent_end: '22.12.2026 10:00', rent_fact_end: '',
      items: 'Canon R5 (C-1),   Tripod', extra_contract: '=HYPERLINK("x")', extra_insured: 'common.boolean.true', extra_note: '',
    });
    expect(second).toMatchObject({ status: 'common.order_status.deleted', debt: new ExportAmount('0.00'), extra_insured: 'common.boolean.false', items: '' });
  });

  it('a single-unit car tenant gets the vehicle column instead of the items', () => {
    const { columns, rows } = orderExportTable(
      [order({ inventories: [{ id: 1, inventory_name: 'Toyota Camry', inventory_car_number: '001AAA01' }] })],
      { t, singleInventory: true, cars: true, customFields: [] },
    );
    expect(columns.map(([key]) => key)).toContain('car');
    expect(columns.map(([key]) => key)).not.toContain('items');
    expect(rows[0].car).toBe('Toyota Camry 001AAA01');
  });
});

describe('barcodes on the list', () => {
  it.each([
    ['order:17', 17],
    [' order:17 ', 17],
    ['order:', null],
    ['order:17a', null],
    ['order:0', null],
    ['ORDER:17', null],
    ['C-101', null],
  ])('%j', (code, id) => expect(orderIdFromBarcode(code)).toBe(id));

  it('a quick burst ended by Enter is a scan; typing is not', () => {
    const buffer = new ScanBuffer();
    const typed = (text: string, start: number, gap: number) => [...text, 'Enter'].map((key, i) => buffer.key(key, start + i * gap)).pop();
    expect(typed('order:17', 0, 10)).toBe('order:17');
    expect(typed('order:17', 1000, 120)).toBeNull();
    // A slow key before the burst does not stick to the code.
    buffer.key('x', 5000);
    expect(typed('C-101', 5500, 5)).toBe('C-101');
    expect(typed('ab', 9000, 5)).toBeNull();
  });
});

describe('table columns', () => {
  const keys = ['id', 'status', 'debt', 'overpayment', 'extra_contract'];
  it('without a saved choice every column but the optional ones', () => {
    expect(shownColumnKeys(keys, undefined, ['overpayment'])).toEqual(['id', 'status', 'debt', 'extra_contract']);
  });
  it('a saved choice keeps its order and hides what it switched off; new columns appear', () => {
    const saved = [{ key: 'debt', active: true }, { key: 'id', active: true }, { key: 'status', active: false }, { key: 'overpayment', active: true }, { key: 'gone', active: true }];
    expect(shownColumnKeys(keys, saved, ['overpayment'])).toEqual(['debt', 'id', 'overpayment', 'extra_contract']);
  });
  it('switching a column writes the whole choice', () => {
    expect(toggledColumns(keys, ['id', 'debt'], 'overpayment', true)).toEqual([
      { key: 'id', active: true }, { key: 'status', active: false }, { key: 'debt', active: true }, { key: 'overpayment', active: true }, { key: 'extra_contract', active: false },
    ]);
  });
});
