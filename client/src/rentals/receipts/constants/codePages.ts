// The printer code pages a receipt can be encoded in. `upperHalf` lists the
// characters of bytes 128-255 in order; "\0" marks a byte with no character.
export type CodePageKey = 'cp866' | 'cp1251' | 'kz1048';

export type CodePage = {
  key: CodePageKey;
  label: string;
  escT: number;
  upperHalf: string;
};

const CP866_UPPER =
  'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп' +
  '\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510' +
  '\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567' +
  '\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580' +
  'рстуфхцчшщъыьэюяЁёЄєЇїЎў\u00b0\u2219\u00b7\u221a№\u00a4\u25a0\u00a0';

const CYRILLIC_ALPHABET = 'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя';

const CP1251_UPPER =
  'ЂЃ\u201aѓ\u201e\u2026\u2020\u2021\u20ac\u2030Љ\u2039ЊЌЋЏ' +
  'ђ\u2018\u2019\u201c\u201d\u2022\u2013\u2014\0\u2122љ\u203aњќћџ' +
  '\u00a0ЎўЈ\u00a4Ґ\u00a6\u00a7Ё\u00a9Є\u00ab\u00ac\u00ad\u00aeЇ' +
  '\u00b0\u00b1Ііґ\u00b5\u00b6\u00b7ё№є\u00bbјЅѕї' +
  CYRILLIC_ALPHABET;

const KZ1048_UPPER =
  'ЂЃ\u201aѓ\u201e\u2026\u2020\u2021\u20ac\u2030Љ\u2039ЊҚҺЏ' +
  'ђ\u2018\u2019\u201c\u201d\u2022\u2013\u2014\0\u2122љ\u203aњқһџ' +
  '\u00a0ҰұӘ\u00a4Ө\u00a6\u00a7Ё\u00a9Ғ\u00ab\u00ac\u00ad\u00aeҮ' +
  '\u00b0\u00b1Ііө\u00b5\u00b6\u00b7ё№ғ\u00bbәҢңү' +
  CYRILLIC_ALPHABET;

export const CODE_PAGES: Record<CodePageKey, CodePage> = {
  cp866: { key: 'cp866', label: 'PC866', escT: 17, upperHalf: CP866_UPPER },
  cp1251: { key: 'cp1251', label: 'WPC1251', escT: 46, upperHalf: CP1251_UPPER },
  kz1048: { key: 'kz1048', label: 'KZ-1048', escT: 53, upperHalf: KZ1048_UPPER },
};

export const CODE_PAGE_KEYS = Object.keys(CODE_PAGES) as CodePageKey[];

export function isCodePageKey(value: unknown): value is CodePageKey {
  return typeof value === 'string' && Object.prototype.hasOwnProperty.call(CODE_PAGES, value);
}
