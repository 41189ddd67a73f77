import dayjs from 'dayjs';
import 'dayjs/locale/en';
import 'dayjs/locale/ru';
import { afterEach, describe, expect, it } from 'vitest';
import { currencySymbol, formatAmount, formatDate, formatMoney, formatNumber, formatPhone, labelWithNote, moneySettings, toLocalZone } from '..';

afterEach(() => {
  moneySettings.apply(null);
  dayjs.locale('ru');
});

describe('formatMoney', () => {
  it.each([
    [12500, '', '', 0, '12 500 ₸'],
    [1234567.891, '', '', 0, '1 234 568 ₸'],
    ['1234567.891', '', '', 2, '1 234 567.89 ₸'],
    [0.005, '', '', 2, '0.01 ₸'],
    [1.005, '', '', 2, '1.01 ₸'],
    [-2500.4, '', '', 0, '-2 500 ₸'],
    ['', 'Итого', '/ сутки', 0, 'Итого 0 ₸ / сутки'],
    [null, '', '', 2, '0 ₸'],
    ['abc', '', '', 0, '0 ₸'],
    [999999.995, '', '', 2, '1 000 000.00 ₸'],
  ])('%j (%j, %j, %i decimals) → %j', (value, prefix, suffix, decimals, expected) => {
    expect(formatMoney(value, prefix, suffix, decimals)).toBe(expected);
  });

  it('uses plain spaces, never the narrow or no-break spaces of the browser formatter', () => {
    expect(formatMoney(1234567)).not.toMatch(/[\u00a0\u202f]/);
  });

  it('gives a different result for a different number of decimals of the same value', () => {
    expect(formatMoney(99.5, '', '', 0)).toBe('100 ₸');
    expect(formatMoney(99.5, '', '', 2)).toBe('99.50 ₸');
  });

  it('puts a prefix symbol before the number and follows a change of currency', () => {
    moneySettings.apply({ currency: 'USD', currency_prefix: true });
    expect(formatMoney(99.5, '', '', 2)).toBe('$ 99.50');
    expect(formatMoney('')).toBe('$ 0');
    moneySettings.apply({ currency: 'GBP', currency_prefix: false });
    expect(formatMoney(10)).toBe('10 GBP');
  });
});

describe('numbers and amounts', () => {
  it.each([
    [1234.5, 2, '1 234.50'],
    ['1234567', 0, '1 234 567'],
    ['', 2, ''],
    ['x', 2, ''],
    [-0.001, 2, '0.00'],
  ])('formatNumber(%j, %i) → %j', (value, decimals, expected) => {
    expect(formatNumber(value, decimals)).toBe(expected);
  });

  it('formatAmount drops trailing zeros and shows the given symbol', () => {
    expect(formatAmount('1500.50', '$')).toBe('1 500.5 $');
    expect(formatAmount(2000)).toBe('2 000 ₸');
  });

  it.each([
    ['KZT', '₸'],
    ['UZS', "so'm"],
    ['GBP', 'GBP'],
    [undefined, '₸'],
  ])('currency %s shows %s', (code, symbol) => {
    expect(currencySymbol(code)).toBe(symbol);
  });
});

describe('values a binary sum leaves behind, and very large ones', () => {
  const leftover = 0.1 + 0.2 - 0.3; // 5.551115123125783e-17
  it.each([
    ['formatMoney', () => formatMoney(leftover), '0 ₸'],
    ['formatMoney with decimals', () => formatMoney(leftover, '', '', 2), '0.00 ₸'],
    ['formatMoney of a negative leftover', () => formatMoney(-leftover, '', '', 2), '0.00 ₸'],
    ['formatMoney of 1e21', () => formatMoney(1e21), '1 000 000 000 000 000 000 000 ₸'],
    ['formatMoney of a long decimal text', () => formatMoney('12345678901234567.895', '', '', 2), '12 345 678 901 234 567.90 ₸'],
    ['formatNumber', () => formatNumber(leftover), '0.00'],
    ['formatNumber of 1e-7 as text', () => formatNumber('1e-7', 7), '0.0000001'],
    ['formatNumber of 2.5e-3', () => formatNumber(2.5e-3, 3), '0.003'],
    ['formatAmount', () => formatAmount(leftover, '$'), '0 $'],
    ['formatAmount of 1e-9 below zero', () => formatAmount(-1e-9, '$'), '0 $'],
  ])('%s', (_name, format, expected) => {
    expect(format()).toBe(expected);
  });
});

describe('phones and labels', () => {
  it.each([
    ['+77011234567', '+7 701 123 4567'],
    ['87011234567', '+7 701 123 4567'],
    [' +905321234567 ', '+90 532 123 45 67'],
    ['12-34', '12-34'],
    ['', ''],
    [null, ''],
  ])('formatPhone(%j) → %j', (phone, expected) => {
    expect(formatPhone(phone)).toBe(expected);
  });

  it.each([
    ['Сутки', 'Сутки', 'Сутки'],
    ['Сутки', 'сутки ', 'Сутки'],
    ['Выходные', 'Сутки', 'Выходные (Сутки)'],
    ['Base', '', 'Base'],
    ['', 'Сутки', 'Сутки'],
  ])('labelWithNote(%j, %j) → %j', (name, note, expected) => {
    expect(labelWithNote(name, note)).toBe(expected);
  });
});

describe('dates in the Almaty zone', () => {
  it.each([
    ['2024-03-01T10:00:00Z', 'DD-MM-YYYY, HH:mm', '01-03-2024, 15:00'],
    ['2024-03-01T10:00:00+05:00', 'HH:mm', '10:00'],
    ['2024-03-01T10:00:00', 'HH:mm', '10:00'],
    ['2024-03-01 23:30', 'DD.MM.YYYY HH:mm', '01.03.2024 23:30'],
    ['2024-12-31T20:00:00.000Z', 'DD.MM.YYYY', '01.01.2025'],
    ['2024-03-05', 'DD.MM.YYYY', '05.03.2024'],
    ['', undefined, ''],
    [null, undefined, ''],
  ])('formatDate(%j, %j) → %j', (value, pattern, expected) => {
    expect(formatDate(value, pattern)).toBe(expected);
  });

  it('converts date objects and follows the locale for month names', () => {
    expect(toLocalZone(new Date(Date.UTC(2025, 0, 1, 0, 0))).format('HH:mm')).toBe('05:00');
    dayjs.locale('en');
    expect(formatDate('2024-03-01T10:00:00', 'DD MMMM YYYY')).toBe('01 March 2024');
    dayjs.locale('ru');
    expect(formatDate('2024-03-01T10:00:00', 'DD MMMM YYYY')).toBe('01 марта 2024');
  });
});
