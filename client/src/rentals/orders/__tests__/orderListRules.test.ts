import { newOrderRentalPoint } from '../utils/newOrderRentalPoint';
import dayjs from 'dayjs';
import { describe, expect, it } from 'vitest';
import { LOCAL_ZONE } from '../../../services/core/formats/toLocalZone';
import { statusColor } from '../constants/orderStatuses';
import { OrderStatus, PaymentStatus } from '../types/Order';
import { clashesByUnit, unitsToCheck } from '../utils/clashMarks';
import { autorenewalEnd } from '../utils/periodRules';
import { clientDiscountRow } from '../utils/clientDiscountRow';
import { defaultDateRange, shownDebt, shownPaymentStatus, storedOrdering, tabQuery } from '../utils/orderListQuery';
import { ItemKind, type Order, type OrderItem } from '../types/Order';
import { gridOrders, mergeGridPage } from '../utils/gridPages';
import { listClient, shownPhone } from '../utils/listClient';

describe('order list tabs', () => {
  it.each([
    ['requests', false, { status: 0, grant: false }],
    ['expired', false, { status: 6 }],
    ['deleted', false, { deleted: true }],
    ['debtor', false, { status: 5, payment_status__in: [0, 2] }],
    ['debtor', true, { status__in: [2, 6, 5], payment_status__in: [0, 2] }],
  ] as const)('%s (merge in-rent and exceeded: %s)', (tab, merge, query) => expect(tabQuery(tab, merge)).toEqual(query));

  it.each([
    ['DAY', '2026-12-16', '2026-12-16'],
    ['WEEK', '2026-12-14', '2026-12-20'],
    ['MONTH', '2026-12-01', '2026-12-31'],
    ['YEAR', '2026-06-16', '2027-06-15'],
  ])('default range %s', (setting, start, end) => {
    const today = dayjs.tz('2026-12-16T12:00:00', LOCAL_ZONE);
    expect(defaultDateRange(setting, today)).toEqual({ start_at: start, end_at: end });
  });

  it('a stored ordering outside the allowed list is ignored', () => {
    expect(storedOrdering('-debt')).toBe('-debt');
    expect(storedOrdering('-id; drop')).toBeNull();
    expect(storedOrdering(null)).toBeNull();
  });

  it.each([
    [PaymentStatus.PAID, '500', '0.00'],
    [PaymentStatus.PENDING, '500', '500.00'],
    [PaymentStatus.PARTLY_PAID, '-20', '0.00'],
    [PaymentStatus.PENDING, '999999999999999.99', '999999999999999.99'],
  ])('payment status %i with debt %s shows %s', (payment_status, debt, shown) => expect(shownDebt({ payment_status, debt })).toBe(shown));

  it.each([
    // A cancelled order awaits no payment, whatever an older answer still says.
    [OrderStatus.CANCELED, PaymentStatus.PENDING, '3000', null, '0.00'],
    [OrderStatus.CANCELED, PaymentStatus.PAID, '0', null, '0.00'],
    [OrderStatus.REQUEST, PaymentStatus.PENDING, '0', PaymentStatus.PENDING, '0.00'], // an empty draft is not paid
    [OrderStatus.RESERVED, PaymentStatus.PARTLY_PAID, '700', PaymentStatus.PARTLY_PAID, '700.00'],
    [OrderStatus.COMPLETED, PaymentStatus.PAID, '0', PaymentStatus.PAID, '0.00'],
  ])('status %i, payment status %i, debt %s: shows %j and a debt of %s', (status, payment_status, debt, state, shown) => {
    expect(shownPaymentStatus({ status, payment_status })).toBe(state);
    expect(shownDebt({ status, payment_status, debt })).toBe(shown);
  });

  it('a status without a colour setting gets the neutral colour', () => {
    expect(statusColor({ inrent: '#00ff00' }, OrderStatus.INRENT)).toBe('#00ff00');
    expect(statusColor({ inrent: 'green' }, OrderStatus.INRENT)).toBe('#9ca3af');
  });
});

describe('clash check', () => {
  const line = (unitId: number, extra: Partial<OrderItem> = {}): OrderItem => ({
    id: null, inventory: { id: unitId }, inventory_group: 1, type: ItemKind.RENT, tarif: null, tarif_price: 0, tarif_duration: null, start_at: null, end_at: null, ...extra,
  });
  const many = (count: number) => Object.fromEntries(Array.from({ length: count }, (_, i) => [`key_${i}-${i + 1}`, line(i + 1)]));

  it.each([
    ['200 units are checked', many(200), OrderStatus.REQUEST, 200],
    ['201 units are not', many(201), OrderStatus.REQUEST, null],
    ['a completed order is not', many(2), OrderStatus.COMPLETED, null],
    ['replaced lines do not count', { a: line(1), b: line(2, { exchange: 9 }) }, OrderStatus.RESERVED, 1],
  ] as const)('%s', (_name, lines, status, expected) => {
    const units = unitsToCheck(lines, status, '2026-12-20T05:00:00Z', '2026-12-21T05:00:00Z');
    expect(units === null ? null : units.length).toBe(expected);
  });

  it('bookings of the same order never mark a unit', () => {
    const rows = [
      { inventory: 1, request_id: 7, start_at: 'a', end_at: 'b' },
      { inventory: 2, request_id: 8, start_at: 'a', end_at: 'b' },
      { inventory: 3, request_id: null, start_at: 'a', end_at: 'b' },
    ];
    const marks = clashesByUnit(rows, 7);
    expect([...marks.keys()].sort()).toEqual([2, 3]);
  });
});

describe('period rules', () => {
  const start = '2026-12-20T05:00:00.000Z';
  it.each([
    ['the next tariff boundary after now', [{ start_at: start, tarif_duration: '1 00:00:00' }], 0, '2026-12-21T10:00:00.000Z', '2026-12-22T05:00:00.000Z'],
    ['without tariffs the usual duration, at most a day', [], 172800, '2026-12-20T06:00:00.000Z', '2026-12-21T05:00:00.000Z'],
    ['the shortest tariff of the lines', [{ start_at: start, tarif_duration: '1 00:00:00' }, { start_at: start, tarif_duration: '03:00:00' }], 0, '2026-12-20T06:00:00.000Z', '2026-12-20T08:00:00.000Z'],
  ])('autorenewal: %s', (_name, lines, usual, now, expected) => {
    const items = lines.map((line) => ({ ...line, id: 1, inventory: null, inventory_group: 1, type: ItemKind.RENT, tarif: null, tarif_price: 0, end_at: null })) as OrderItem[];
    expect(autorenewalEnd(undefined, start, items, usual, Date.parse(now))).toBe(expected);
  });
});

describe('grid pages', () => {
  const orders = (...ids: number[]) => ids.map((id) => ({ id }) as Order);
  it('pages accumulate without repeats; reloading page 3 drops pages 4 and above', () => {
    let pages = new Map<number, Order[]>();
    for (const [page, ids] of [[1, [1, 2]], [2, [2, 3]], [3, [4]], [4, [5]]] as const) pages = mergeGridPage(pages, page, orders(...ids));
    expect(gridOrders(pages).map((order) => order.id)).toEqual([1, 2, 3, 4, 5]);
    pages = mergeGridPage(pages, 3, orders(6));
    expect(gridOrders(pages).map((order) => order.id)).toEqual([1, 2, 3, 6]);
  });
});

describe('client discount on choosing a client', () => {
  it.each<[string, { id: number; deleted?: boolean } | null, Record<string, unknown>[], boolean]>([
    ['a rule and no rows: a row is added', { id: 4 }, [], true],
    ['no rule', null, [], false],
    ['a deleted rule', { id: 4, deleted: true }, [], false],
    ['a whole-order row exists', { id: 4 }, [{ discount: 9, destination: 'request' }], false],
    ['a row with the rule exists on an item', { id: 4 }, [{ discount: 4, request_inventory: 3 }], false],
    ['only item rows with other rules', { id: 4 }, [{ discount: 9, request_inventory: 3, destination: 'inventory' }], true],
  ])('%s', (_name, rule, rows, added) => expect(clientDiscountRow(7, rule, rows) !== null).toBe(added));
});

describe('the list\'s client', () => {
  it.each([
    ['an embedded client', { id: 3, name: 'Иван', phone: '+77010000000' }, 3],
    ['an id alone (the order read)', 3, null],
    ['no client', null, null],
    ['an object without an id', { name: 'x' }, null],
  ])('%s', (_name, client, id) => expect(listClient({ client: client as Order['client'] })?.id ?? null).toBe(id));

  it.each([
    ['+77010000000', '+7 701 000 0000'],
    ['87010000000', '+7 701 000 0000'],
    ['  12 ', '12'],
    ['', ''],
    [null, ''],
  ])('phone %j shows as %j', (phone, shown) => expect(shownPhone(phone)).toBe(shown));
});

describe('the rental point of a new order', () => {
  it.each([
    [{ points: [4, 5] }, undefined, 4],
    [{ points: [4, 5] }, false, 4],
    [{ points: [4, 5] }, true, null], // the tenant wants no point preselected
    [{ points: [] }, false, null],
    [null, false, null],
  ])('profile %j, feature_point_clean %j → %j', (profile, clean, point) => {
    expect(newOrderRentalPoint(profile as never, clean)).toBe(point);
  });
});
