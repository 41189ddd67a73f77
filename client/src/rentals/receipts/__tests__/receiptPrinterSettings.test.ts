import { beforeEach, describe, expect, it } from 'vitest';

import {
  readReceiptPrintMethod, readReceiptPrinterSettings, saveReceiptPrintMethod, saveReceiptPrinterSettings,
} from '../services/receiptPrinterSettings';

describe('receipt printer settings', () => {
  beforeEach(() => localStorage.clear());

  it('reads defaults when nothing is stored', () => {
    expect(readReceiptPrinterSettings()).toEqual({ name: '', width: 48, codePage: 'cp866', escT: 17, qr: true, lang: '' });
    expect(readReceiptPrintMethod()).toBe('receipt');
  });

  it.each([
    ['unknown code page reads as cp866', { codePage: 'utf8' }, { codePage: 'cp866', escT: 17 }],
    ['ESC t defaults to the code page\'s', { codePage: 'kz1048' }, { codePage: 'kz1048', escT: 53 }],
    ['a digit string ESC t is used', { codePage: 'cp1251', escT: '7' }, { escT: 7 }],
    ['a non-integer ESC t falls back', { codePage: 'cp1251', escT: '4a' }, { escT: 46 }],
    ['an unknown width reads as 48', { width: 50 }, { width: 48 }],
    ['58 mm paper', { width: 32, name: 'Receipts', qr: false, lang: 'kk' }, { width: 32, name: 'Receipts', qr: false, lang: 'kk' }],
  ])('%s', (_name, stored, expected) => {
    localStorage.setItem('receipt-thermal', JSON.stringify(stored));
    expect(readReceiptPrinterSettings()).toMatchObject(expected);
  });

  it('survives a damaged stored value', () => {
    localStorage.setItem('receipt-thermal', '{not json');
    expect(readReceiptPrinterSettings().width).toBe(48);
  });

  it('stores each change at once; a code page brings its ESC t number', () => {
    saveReceiptPrinterSettings({ name: 'Kitchen', escT: 9 });
    saveReceiptPrinterSettings({ codePage: 'kz1048' });
    expect(JSON.parse(localStorage.getItem('receipt-thermal')!)).toMatchObject({ name: 'Kitchen', codePage: 'kz1048', escT: 53 });
    saveReceiptPrintMethod('printer');
    expect(localStorage.getItem('receipt-type')).toBe('printer');
    expect(readReceiptPrintMethod()).toBe('printer');
  });
});
