import { describe, expect, it } from 'vitest';

import { buildOrderReceipt } from '../layouts/buildOrderReceipt';
import { buildTestPage } from '../layouts/buildTestPage';
import { formatReceiptMoney } from '../utils/formatReceiptMoney';
import { htmlToPlainText } from '../utils/htmlToPlainText';
import { pixelRowsFromImage } from '../utils/pixelRowsFromImage';
import { order, settings, texts } from './fixtures/order';

/** The printed text lines of an ESC/POS stream in cp866, commands and QR data left out. */
function printedLines(bytes: Uint8Array): string[] {
  const text: number[] = [];
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (b === 0x1d && bytes[i + 1] === 0x28) i += 4 + bytes[i + 3] + 256 * bytes[i + 4];
    else if (b === 0x1d && bytes[i + 1] === 0x56) i += 3;
    else if (b === 0x1b && bytes[i + 1] === 0x40) i += 1;
    else if (b === 0x1b || b === 0x1d) i += 2;
    else text.push(b);
  }
  return new TextDecoder('ibm866').decode(Uint8Array.from(text)).split('\n').filter((line) => line !== '');
}

describe('order receipt', () => {
  it('lays out the coupon with numbered lines, units of sets, totals and comments', () => {
    const lines = printedLines(buildOrderReceipt(order, settings, texts));
    const row = (left: string, right: string) => left + right.padStart(48 - left.length);
    expect(lines).toEqual([
      '[talon] 12345',
      '[not_lose_check]!',
      '-'.repeat(48),
      '[rental_pont]: Абая 10',
      '[date]: 01-03-2026, 09:30',
      '[cashier]: Айгул',
      '[client]: Иван',
      '[phone_number]: +7 701 000 00 00',
      '[return_period]: 02-03-2026, 10:30',
      '-'.repeat(48),
      row('1) Набор x 1', 'тг 5 000.00'),
      '   - Велосипед #1',
      row('2) Велосипед x 2', 'тг 12 000.50'),
      row('3) Доставка x 1', 'тг 0.00'),
      '='.repeat(48),
      row('[total]', 'тг 17 000.50'),
      row('[paid]', 'тг 0.00'),
      '-'.repeat(48),
      '[comments]',
      'Шлем & замок',
      'вернуть',
      'чистым',
      '-'.repeat(48),
      '[good_relax]!',
      'https://tovu.cloud',
    ]);
  });

  it('carries the order QR unless switched off, and ends with feed and cut', () => {
    const hex = (bytes: Uint8Array) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(' ');
    const withQr = hex(buildOrderReceipt(order, settings, texts));
    expect(withQr).toContain('1d 28 6b 0e 00 31 50 30 6f 72 64 65 72 3a 31 32 33 34 35');
    expect(withQr.endsWith('1b 64 03 1d 56 42 00')).toBe(true);
    expect(hex(buildOrderReceipt(order, { ...settings, qr: false }, texts))).not.toContain('31 50 30');
  });
});

describe('receipt pieces', () => {
  it.each([
    [12000, '₸ 12 000.00'], ['1234567.891', '₸ 1 234 567.89'], ['', '₸ 0.00'], ['abc', '₸ 0.00'], ['-50', '₸ -50.00'], [999.999, '₸ 1 000.00'],
  ])('money %s is %s', (value, expected) => {
    expect(formatReceiptMoney(value, '₸')).toBe(expected);
  });

  it('turns comment HTML into lines', () => {
    expect(htmlToPlainText('<div><b>a</b>&nbsp;&lt;b&gt;</div>line<br/>next &#8470;1 ')).toBe('a\u00a0<b>\nline\nnext №1');
    expect(htmlToPlainText('&#99999999; &#x110000;')).toBe('&#99999999; &#x110000;');
  });

  it('counts a pixel black when drawn and not pure white', () => {
    const rgba = [
      0, 0, 0, 255, /* black */ 255, 255, 255, 255, /* white */ 255, 255, 254, 255, /* almost white */
      0, 0, 0, 0, /* transparent */ 200, 10, 10, 1, /* faint red */ 255, 255, 255, 0, /* transparent white */
    ];
    expect(pixelRowsFromImage({ width: 3, height: 2, data: rgba }).map((row) => Array.from(row))).toEqual([[1, 0, 1], [0, 1, 0]]);
  });

  it('prints the test page with the code page and width it was set up with', () => {
    const lines = printedLines(buildTestPage({ width: 32, codePage: 'cp866', escT: 17 }));
    expect(lines.slice(0, 2)).toEqual(['Tovu', 'PC866 / ESC t 17 / 32']);
    expect(lines).toContain('АГКНОУУХI агкноуухi');
    expect(lines).toContain(`1) Велосипед x 2${' '.repeat(4)}тг 12 000.00`);
  });
});
