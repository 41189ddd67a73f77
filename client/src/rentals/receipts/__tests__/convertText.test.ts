import { describe, expect, it } from 'vitest';

import { CODE_PAGES, type CodePageKey } from '../constants/codePages';
import { encodeText, toPrintableText } from '../utils/convertText';

const hex = (bytes: number[]) => bytes.map((b) => b.toString(16).padStart(2, '0')).join(' ');

describe('character conversion', () => {
  it.each([
    ['Kazakh letters fall back in cp866', 'cp866', 'ӘҒҚҢӨҰҮҺІ әғқңөұүһі', 'АГКНОУУХI агкноуухi'],
    ['Kazakh letters stay in kz1048', 'kz1048', 'Қазақ ӘәҢңҮү', 'Қазақ ӘәҢңҮү'],
    ['Kazakh letters fall back in cp1251 but І stays', 'cp1251', 'Қазақ Ііә', 'Казак Ііа'],
    ['the tenge sign becomes тг', 'cp866', '₸ 12 000.00', 'тг 12 000.00'],
    ['typographic signs become plain', 'cp866', '«a» “b” „c‘ d’ — – … № 5 × 2 ₽', '"a" "b" "c\' d\' - - ... № 5 x 2 р.'],
    ['№ without a place in the page becomes N', 'kz1048', '№', '№'],
    ['white space becomes blanks, the no-break space stays', 'cp866', 'a\tb\nc\u00a0d\u2003e', 'a b c\u00a0d e'],
    ['anything else is a question mark', 'cp866', 'é😀\u0007ü', '????'],
    ['decomposed letters are composed first', 'cp866', 'И\u0306', 'Й'],
  ] as const)('%s', (_name, codePage, input, expected) => {
    expect(toPrintableText(input, codePage)).toBe(expected);
  });

  it.each([
    ['cp866', 'Қ₸Ёё№\u00a0', '8a e2 a3 f0 f1 fc ff'],
    ['cp1251', 'Ёё№Я', 'a8 b8 b9 df'],
    ['kz1048', 'ҚқӘәҢңҮүҰұҒғӨөҺһІі', '8d 9d a3 bc bd be af bf a1 a2 aa ba a5 b4 8e 9e b2 b3'],
    ['kz1048', '₸', 'f2 e3'],
  ] as const)('%s encodes %s', (codePage, input, expected) => {
    expect(hex(encodeText(input, codePage))).toBe(expected);
  });

  it.each([
    ['cp866', 'ibm866'],
    ['cp1251', 'windows-1251'],
  ] as const)('the %s table matches the standard %s decoder', (key: CodePageKey, label) => {
    const decoded = new TextDecoder(label).decode(Uint8Array.from({ length: 128 }, (_, i) => 128 + i));
    const table = CODE_PAGES[key].upperHalf;
    for (let i = 0; i < 128; i++) {
      if (table[i] !== '\0') expect(table[i], `byte ${128 + i}`).toBe(decoded[i]);
    }
  });

  it('leaves byte 152 unmapped in the Windows pages', () => {
    expect(CODE_PAGES.cp1251.upperHalf[24]).toBe('\0');
    expect(CODE_PAGES.kz1048.upperHalf[24]).toBe('\0');
    expect(toPrintableText('\u0098', 'cp1251')).toBe('?');
    expect(toPrintableText('\0', 'kz1048')).toBe('?');
  });
});
