import { describe, expect, it } from 'vitest';
import { ItemKind, OrderStatus, type OrderItem } from '../types/Order';
import { isFlexOrder } from '../utils/flexOrder';
import { lineIssueMark } from '../utils/lineMarks';
import { lineTariffQuery } from '../utils/lineTariffQuery';
import { serviceAddressInputs, servicePeriodEdit } from '../utils/serviceAddresses';
import { editLineEnd, editLineStart } from '../utils/linePeriodEdits';
import { applyPeriodTariffs, periodChangeLineIds, regularDates } from '../utils/periodTariffs';

const at = (day: number, hour = 5) => new Date(Date.UTC(2026, 11, day, hour)).toISOString();
const S = at(20);
const E = at(25);

const line = (id: number | null, start = S, end = E, more: Partial<OrderItem> = {}): OrderItem => ({
  id, inventory: { id: (id ?? 0) + 1000, group: 3 }, inventory_group: 3, type: ItemKind.RENT, tarif: 1, tarif_price: '1000', tarif_duration: '1 00:00:00',
  start_at: start, end_at: end, ...more,
});

describe('flexible orders', () => {
  it.each([
    ['every line on the order\'s dates', [line(1), line(2)], [], false],
    ['the same moment written differently', [line(1, '2026-12-20T10:00:00+05:00')], [], false],
    ['a line ending early', [line(1), line(2, S, at(22))], [], true],
    ['a service of its own period', [line(1)], [{ start_at: at(21), end_at: E }], true],
    ['missing dates are not moments', [line(1, null as unknown as string, E)], [], false],
  ])('%s', (_name, lines, services, flex) => {
    expect(isFlexOrder(S, E, lines, services)).toBe(flex);
  });
});

describe('a line\'s own dates', () => {
  // Line 1 was replaced by line 2 on the 22nd; line 3 stands alone.
  const chain = () => ({
    a: line(1, S, at(22), { exchange: 2 }),
    b: line(2, at(22), E),
    c: line(3),
  });

  it.each([
    ['a successor\'s later start moves the replaced line\'s end', 'b', at(23), { a: [S, at(23)], b: [at(23), E] }, [S, E]],
    ['a successor starts no earlier than the replaced line', 'b', at(19), { a: [S, S], b: [S, E] }, [S, E]],
    ['an unlinked line starting before the order widens it', 'c', at(18), { c: [at(18), E] }, [at(18), E]],
    ['a start after the line\'s end takes the end along', 'c', at(26), { c: [at(26), at(26)] }, [S, E]],
  ])('start: %s', (_name, key, moment, expected, period) => {
    const edit = editLineStart(chain(), key, moment, S, E);
    for (const [k, dates] of Object.entries(expected)) expect([edit.lines[k].start_at, edit.lines[k].end_at]).toEqual(dates);
    expect([edit.rent_start, edit.rent_end]).toEqual(period);
  });

  it.each([
    ['a replaced line\'s end moves its successor\'s start', 'a', at(21), { a: [S, at(21)], b: [at(21), E] }, [S, E]],
    ['a replaced line ends no later than its successor', 'a', at(27), { a: [S, E], b: [E, E] }, [S, E]],
    ['an unlinked line ending after the order widens it', 'c', at(28), { c: [S, at(28)] }, [S, at(28)]],
    ['an end before the line\'s start takes the start along', 'c', at(19), { c: [at(19), at(19)] }, [S, E]],
  ])('end: %s', (_name, key, moment, expected, period) => {
    const edit = editLineEnd(chain(), key, moment, S, E);
    for (const [k, dates] of Object.entries(expected)) expect([edit.lines[k].start_at, edit.lines[k].end_at]).toEqual(dates);
    expect([edit.rent_start, edit.rent_end]).toEqual(period);
  });

  it('switching to Regular puts live lines and services on the order\'s dates; a replaced line keeps its own', () => {
    const lines = regularDates({ ...chain(), c: line(3, at(21), at(23)) }, S, E);
    expect(Object.values(lines).map((l) => [l.start_at, l.end_at])).toEqual([[S, at(22)], [S, E], [S, E]]);
  });
});

describe('a new default period', () => {
  const lines = {
    group: line(1),
    out: line(2, S, E, { fact_start_at: S }),
    replaced: line(3, S, E, { exchange: 1 }),
    member: line(4, S, E, { set: 5, set_group: 'g1' }),
    good: line(6, S, E, { type: ItemKind.SELL }),
    fresh: line(null),
  };

  it('asks the service only about saved group lines that have not gone out', () => {
    expect(periodChangeLineIds(lines)).toEqual([1]);
  });

  it('puts the answer on the lines it names; a line that went out meanwhile keeps its tariff', () => {
    const answer = [{ id: 1, tarif: 2, tarif_price: '60000.00', tarif_duration: '7 00:00:00' }, { id: 2, tarif: 2, tarif_price: '1', tarif_duration: '1' }];
    const next = applyPeriodTariffs(lines, answer);
    expect(next.group).toMatchObject({ tarif: 2, tarif_price: '60000.00', tarif_duration: '7 00:00:00' });
    expect(next.out).toBe(lines.out);
    expect(next.fresh).toBe(lines.fresh);
  });
});

describe('issue marks of a unit line', () => {
  const out = { fact_start_at: S, fact_end_at: null };
  const waiting = { fact_start_at: null, fact_end_at: null };
  it.each([
    [waiting, OrderStatus.REQUEST, true, null],
    [waiting, OrderStatus.RESERVED, true, 'orders.action.not_issued'],
    [waiting, OrderStatus.RESERVED, false, null],
    [waiting, OrderStatus.EXCEED, false, 'orders.action.not_issued'],
    [out, OrderStatus.INRENT, true, 'orders.action.in_rent'],
    [{ fact_start_at: S, fact_end_at: E }, OrderStatus.INRENT, true, null],
  ])('%o in status %s (reservation %s): %s', (dates, status, reservation, mark) => {
    expect(lineIssueMark(dates, status, reservation)).toBe(mark);
  });
});

describe('tariffs a line may take', () => {
  it.each([
    ['a rental line: its product\'s', line(1), { inventory_group: 3 }],
    ['a set member: its unit\'s for use in a set', line(1, S, E, { set: 5, set_group: 'g' }), { for_inventory: 1001, scope: 'set' }],
    ['a shop good: prices without a period', line(1, S, E, { type: ItemKind.SELL }), { inventory_group: 3, time_period__isnull: true }],
    ['a line of no product: none', line(1, S, E, { inventory: null, inventory_group: null }), null],
  ])('%s', (_name, item, query) => {
    expect(lineTariffQuery(item)).toEqual(query);
  });
});

describe('service lines', () => {
  it.each([
    ['delivery', { delivery: true, back: false }],
    ['return', { delivery: false, back: true }],
    ['two_way', { delivery: true, back: true }],
    ['other', { delivery: false, back: false }],
    [null, { delivery: false, back: false }],
  ])('a service of type %s asks for %o', (code, inputs) => {
    expect(serviceAddressInputs(code)).toEqual(inputs);
  });

  it('a period side never crosses the other', () => {
    expect(servicePeriodEdit({ start_at: S, end_at: E }, 'start_at', at(26))).toEqual({ start_at: at(26), end_at: at(26) });
    expect(servicePeriodEdit({ start_at: S, end_at: E }, 'end_at', at(22))).toEqual({ start_at: S, end_at: at(22) });
  });
});
