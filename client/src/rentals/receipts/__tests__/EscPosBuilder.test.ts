import { describe, expect, it } from 'vitest';

import { EscPosBuilder } from '../services/EscPosBuilder';
import type { CodePageKey } from '../constants/codePages';

const hex = (bytes: ArrayLike<number>) =>
  Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join(' ');
const INIT_866 = [0x1b, 0x40, 0x1b, 0x74, 17];
const builder = (width = 48, codePage: CodePageKey = 'cp866', escT?: number) =>
  new EscPosBuilder({ width, codePage, escT });
/** The bytes after the initialisation, as text where printable (for readable cases). */
const body = (b: EscPosBuilder) => Array.from(b.bytes().slice(INIT_866.length));
/** The printed lines of text and rows, skipping their three-byte style commands (ESC a, ESC E, GS !). */
const lines = (b: EscPosBuilder) => {
  const bytes = body(b);
  const text: number[] = [];
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 0x1b || bytes[i] === 0x1d) i += 2;
    else text.push(bytes[i]);
  }
  return new TextDecoder('ibm866').decode(Uint8Array.from(text)).split('\n');
};

describe('EscPosBuilder bytes', () => {
  it.each([
    ['cp866', undefined, '1b 40 1b 74 11'],
    ['cp1251', undefined, '1b 40 1b 74 2e'],
    ['kz1048', undefined, '1b 40 1b 74 35'],
    ['cp866', 7, '1b 40 1b 74 07'],
  ] as const)('starts %s (ESC t %s) with %s', (codePage, escT, expected) => {
    expect(hex(builder(48, codePage, escT).bytes())).toBe(expected);
  });

  it.each([
    ['qr of order:12345', (b: EscPosBuilder) => b.qr('order:12345'),
      '1b 61 01 1d 28 6b 04 00 31 41 32 00 1d 28 6b 03 00 31 43 06 1d 28 6b 03 00 31 45 31 ' +
      '1d 28 6b 0e 00 31 50 30 6f 72 64 65 72 3a 31 32 33 34 35 1d 28 6b 03 00 31 51 30 0a 1b 61 00'],
    ['cut', (b: EscPosBuilder) => b.cut(), '1d 56 42 00'],
    ['feed', (b: EscPosBuilder) => b.feed(3).feed(), '1b 64 03 1b 64 01'],
    ['bold centred double text', (b: EscPosBuilder) => b.text('Hi', { align: 'center', bold: true, double: true }),
      '1b 61 01 1b 45 01 1d 21 11 48 69 0a 1d 21 00 1b 45 00 1b 61 00'],
    ['right-aligned text', (b: EscPosBuilder) => b.text('a', { align: 'right' }), '1b 61 02 61 0a 1b 61 00'],
  ])('%s', (_name, build, expected) => {
    expect(hex(body(build(builder())))).toBe(expected);
  });

  it('encodes a module size and a rule of the width', () => {
    expect(hex(body(builder().qr('x', 3)))).toContain('1d 28 6b 03 00 31 43 03');
    expect(hex(body(new EscPosBuilder({ width: 4, codePage: 'cp866' }).rule('=')))).toBe('3d 3d 3d 3d 0a');
  });

  it('packs a picture into 24-dot bands, top pixel in the high bit', () => {
    // 2 columns x 25 rows: column 0 black on rows 0 and 9, column 1 black on row 24.
    const rows = Array.from({ length: 25 }, (_, y) => [y === 0 || y === 9 ? 1 : 0, y === 24 ? 1 : 0]);
    expect(hex(body(builder().image(rows)))).toBe(
      '1b 33 18 ' +
      '1b 2a 21 02 00 80 40 00 00 00 00 0a ' + // band 1
      '1b 2a 21 02 00 00 00 00 80 00 00 0a ' + // band 2: row 24 only, the rest blank
      '1b 33 1e');
  });

  it('writes the width of a wide picture little-endian', () => {
    const bytes = body(builder().image([new Array(576).fill(0)]));
    expect(hex(bytes.slice(3, 8))).toBe('1b 2a 21 40 02');
    expect(bytes.length).toBe(3 + 5 + 576 * 3 + 1 + 3);
  });
});

describe('EscPosBuilder layout', () => {
  it('ends the amount of a row at the last column, the tenge sign as тг', () => {
    const [line] = lines(builder().row('1) Велосипед x 2', '₸ 12 000.00'));
    expect(line).toHaveLength(48);
    expect(line.startsWith('1) Велосипед x 2 ')).toBe(true);
    expect(line.endsWith(' тг 12 000.00')).toBe(true);
  });

  it('puts an amount that does not fit on its own right-aligned line', () => {
    const left = 'x'.repeat(45);
    expect(lines(builder().row(left, '₸ 1 000.00'))).toEqual([left, ' '.repeat(37) + 'тг 1 000.00', '']);
  });

  it('wraps a long left text and keeps the amount beside its last piece', () => {
    const out = lines(builder(20).row('one two three four five six', '9.00'));
    expect(out).toEqual(['one two three four', 'five six        9.00', '']);
  });

  it.each([
    ['a double-size title on width 32 wraps at 16', 32, { double: true }, 'Прокат велосипедов на Абая', ['Прокат', 'велосипедов на', 'Абая']],
    ['words wrap at the last blank that fits', 10, {}, 'aaaa bbbb cccc', ['aaaa bbbb', 'cccc']],
    ['a word longer than the line breaks hard', 5, {}, 'abcdefghijkl', ['abcde', 'fghij', 'kl']],
    ['line breaks start new lines', 10, {}, 'a\nb\r\nc', ['a', 'b', 'c']],
    ['blanks at the ends of pieces are trimmed', 6, {}, '  ab   cd  ', ['ab', 'cd']],
    ['a blank text still prints an empty line', 10, {}, '', ['']],
    ['an indent of a line that fits is kept', 10, {}, '   - unit', ['   - unit']],
  ])('%s', (_name, width, options, value, expected) => {
    const printed = lines(builder(width).text(value, options));
    expect(printed.slice(0, -1)).toEqual(expected);
  });
});
