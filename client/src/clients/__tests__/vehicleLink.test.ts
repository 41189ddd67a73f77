import dayjs from 'dayjs';
import { describe, expect, it, vi } from 'vitest';
import { VehicleLinkService } from '../services/VehicleLinkService';
import {
  LINK_BOOK,
  LINK_RENT_OUT,
  endOfToday,
  lineTariff,
  linkFailureText,
  pickedMoment,
  pickerNow,
  vehicleLineBody,
  vehicleLinkProblem,
  vehicleOrderBody,
  type VehicleLinkInput,
} from '../utils/vehicleLink';

const START = '2026-12-15T05:00:00.000Z';
const END = '2026-12-16T05:00:00.000Z';
const manual: VehicleLinkInput = { status: LINK_BOOK, inventory: 31, start: START, end: END, autorenewal: false, manual: true, price: 15000, duration: '1 00:00:00' };

describe('link a vehicle: checks in order', () => {
  const cases: [string, Partial<VehicleLinkInput>, string | null][] = [
    ['all set by hand', {}, null],
    ['a unit tariff instead of a hand-typed one', { manual: false, tarif: 4, price: null, duration: null }, null],
    ['no start (comes before every other problem)', { start: null, end: null, inventory: null, price: null }, 'start_required'],
    ['no end and no auto-renewal', { end: null, price: null }, 'end_required'],
    ['auto-renewal needs no end', { end: null, autorenewal: true }, null],
    ['end before start', { end: '2026-12-15T04:59:00.000Z', price: null }, 'end_before_start'],
    ['end equal to start is allowed', { end: START }, null],
    ['auto-renewal ignores a stale end', { end: '2020-01-01T00:00:00Z', autorenewal: true }, null],
    ['manual tariff without a price', { price: null, duration: null }, 'price_required'],
    ['manual tariff with an empty price text', { price: ' ' }, 'price_required'],
    ['a price of zero is a price', { price: 0 }, null],
    ['manual tariff without a duration', { duration: '' }, 'duration_required'],
    ['unit tariff not picked', { manual: false, tarif: null }, 'tarif_required'],
    ['no vehicle: the required-fields message comes last', { inventory: null }, 'required_fields'],
  ];
  it.each(cases)('%s', (_name, change, expected) => expect(vehicleLinkProblem({ ...manual, ...change })).toBe(expected));
});

describe('link a vehicle: request bodies', () => {
  it('the order carries client, period, the unit rental point for both ends and auto-renewal', () => {
    expect(vehicleOrderBody(manual, 7, 3)).toEqual({ client: 7, rent_start: START, rent_end: END, rental_point: 3, rental_point_return: 3, autorenewal: false });
    expect(vehicleOrderBody(manual, 7, undefined)).toMatchObject({ rental_point: null, rental_point_return: null });
  });

  it('an auto-renewing order ends at the end of today in Almaty', () => {
    // 20:30 UTC is already the next day in Almaty (UTC+5).
    const now = dayjs('2026-12-15T20:30:00Z');
    expect(endOfToday(now)).toBe('2026-12-16T18:59:59.999Z');
    expect(vehicleOrderBody({ ...manual, end: null, autorenewal: true }, 7, null, now).rent_end).toBe('2026-12-16T18:59:59.999Z');
  });

  it('pickers hold the Almaty wall clock and give back the same moment', () => {
    const now = dayjs('2026-12-15T11:39:00Z');
    expect(pickerNow(now).format('YYYY-MM-DD HH:mm')).toBe('2026-12-15 16:39');
    expect(pickedMoment(pickerNow(now))).toBe('2026-12-15T11:39:00.000Z');
  });

  it('a hand-typed line: no tariff, price as text, the chosen status, empty extra', () => {
    expect(vehicleLineBody({ ...manual, status: LINK_RENT_OUT }, { id: 90, rent_end: END }, 7)).toEqual({
      request: 90,
      request_status: 2,
      client: 7,
      inventory: 31,
      tarif: null,
      tarif_price: '15000',
      tarif_duration: '1 00:00:00',
      start_at: START,
      end_at: END,
      extra: '',
      autorenewal: false,
    });
  });

  it('a unit tariff line takes the tariff id, price and its period length', () => {
    const tariff = lineTariff({ id: 4, name: 'Сутки', price: '12000.00', time_period: 2 }, [{ id: 1, name: 'Час', time: 3600 }, { id: 2, name: 'Неделя', time: '7 00:00:00' }]);
    expect(tariff).toEqual({ id: 4, price: '12000.00', duration: '7 00:00:00' });
    expect(vehicleLineBody({ ...manual, manual: false, tarif: 4, price: null, duration: null }, { id: 90, rent_end: END }, 7, tariff)).toMatchObject({
      tarif: 4,
      tarif_price: '12000.00',
      tarif_duration: '7 00:00:00',
    });
  });

  it('failure text: the first of error, detail, message that is a text', () => {
    expect(linkFailureText({ detail: 'Нет доступа', error: 'Занято' })).toBe('Занято');
    expect(linkFailureText({ error: { code: 1 }, message: 'Ошибка', detail: 'Подробно' })).toBe('Подробно');
    expect(linkFailureText({ message: 'Ошибка' })).toBe('Ошибка');
    expect(linkFailureText({ extra: ['Неверный формат'] })).toBeUndefined();
    expect(linkFailureText('<html>')).toBeUndefined();
  });
});

describe('link a vehicle: requests', () => {
  function fakeApi() {
    return {
      get: vi.fn(),
      post: vi.fn(async (path: string, _body?: unknown, _options?: unknown) => ({ data: path.endsWith('/requests/') ? { id: 90 } : { id: 500 } })),
      delete: vi.fn(async () => ({ data: null })),
    };
  }

  it('posts the order, then its line for the new order', async () => {
    const api = fakeApi();
    await expect(new VehicleLinkService(api as never).link(manual, 7, { rental_point: 3 })).resolves.toBe(90);
    expect(api.post.mock.calls.map(([path]) => path)).toEqual(['/v1/crm/requests/', '/v1/crm/requests/inventories/']);
    expect(api.post.mock.calls[1][1]).toMatchObject({ request: 90, inventory: 31, request_status: 1 });
    expect(api.delete).not.toHaveBeenCalled();
  });

  it('a refused line removes the empty order again and the refusal reaches the dialog', async () => {
    const api = fakeApi();
    const refusal = Object.assign(new Error('400'), { response: { status: 400, data: { detail: 'Занято' } } });
    api.post.mockImplementation(async (path: string) => {
      if (path.endsWith('/inventories/')) throw refusal;
      return { data: { id: 90 } };
    });
    await expect(new VehicleLinkService(api as never).link(manual, 7, { rental_point: null })).rejects.toBe(refusal);
    expect(api.delete).toHaveBeenCalledWith('/v1/crm/requests/90/', { params: { skip_error_handling: true } });
  });
});
