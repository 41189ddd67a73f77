import { describe, expect, it } from 'vitest';
import type { ServiceLine } from '../types/ServiceLine';
import { moveServicesWithPeriod } from '../utils/moveLinesWithPeriod';
import { planServiceSave, serviceChanged } from '../utils/planServiceSave';

const S0 = '2026-12-20T04:00:00.000Z';
const E0 = '2026-12-23T04:00:00.000Z';
const service = (extra: Partial<ServiceLine> = {}): ServiceLine => ({
  id: 4, request: 7, service: 2, tarif: 1, tarif_price: '500.00', tarif_duration: '1 00:00:00', start_at: S0, end_at: E0,
  worker: 3, info: '', extra: { delivery_address: 'Абая 1' }, request_inventory: null, ...extra,
});

describe('service lines in the save', () => {
  it.each<[string, Partial<ServiceLine>, boolean]>([
    ['nothing', {}, false],
    ['the same price written otherwise', { tarif_price: 500 }, false],
    ['the same moment written otherwise', { start_at: '2026-12-20T09:00:00+05:00' }, false],
    ['the price', { tarif_price: '600' }, true],
    ['the worker', { worker: 5 }, true],
    ['the comment', { info: 'у входа' }, true],
    ['the delivery address', { extra: { delivery_address: 'Абая 2' } }, true],
    ['the return address', { extra: { delivery_address: 'Абая 1', back_delivery_address: 'Сейфуллина 5' } }, true],
    ['another custom value only', { extra: { delivery_address: 'Абая 1', floor: 3 } }, false],
    ['the credited line', { request_inventory: 12 }, true],
    ['the end', { end_at: '2026-12-24T04:00:00.000Z' }, true],
  ])('a change of %s', (_name, changes, changed) => expect(serviceChanged(service(), service(changes))).toBe(changed));

  it('patches changed saved lines and posts new ones under their form keys', () => {
    const loaded = { 4: service(), 5: service({ id: 5 }) };
    const plan = planServiceSave(7, loaded, { 4: service({ worker: 9 }), 5: service({ id: 5 }) }, { key_a: service({ id: null, worker: 3 }) });
    expect(plan.patch.map((entry) => [entry.id, entry.body.worker])).toEqual([[4, 9]]);
    expect(plan.create).toEqual([{ key: 'key_a', body: expect.objectContaining({ key: 'key_a', request: 7, service: 2, worker: 3 }) }]);
  });
});

describe('service lines follow the order\'s period', () => {
  const S1 = '2026-12-21T04:00:00.000Z';
  const E1 = '2026-12-25T04:00:00.000Z';
  it.each<[string, ServiceLine, [string | null, string | null]]>([
    ['the order\'s own dates follow it', service(), [S1, E1]],
    ['an own start the new start does not pass stays', service({ start_at: '2026-12-22T04:00:00.000Z' }), ['2026-12-22T04:00:00.000Z', E1]],
    ['an own start before the new start takes it', service({ start_at: '2026-12-20T10:00:00.000Z' }), [S1, E1]],
    ['an own end within the new end stays', service({ end_at: '2026-12-22T04:00:00.000Z' }), [S1, '2026-12-22T04:00:00.000Z']],
    ['empty dates take the order\'s', service({ start_at: null, end_at: null }), [S1, E1]],
  ])('%s', (_name, line, expected) => {
    const moved = moveServicesWithPeriod({ 4: line }, S0, E0, S1, E1)[4];
    expect([moved.start_at, moved.end_at]).toEqual(expected);
  });
});
