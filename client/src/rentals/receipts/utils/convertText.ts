import { CODE_PAGES, type CodePageKey } from '../constants/codePages';
import { FALLBACK_CHARACTERS, UNPRINTABLE_CHARACTER } from '../constants/fallbackCharacters';

const BLANK = ' ';
const NO_BREAK_SPACE = '\u00a0';

// Byte of each character of a code page's upper half, built once per page.
const upperHalfBytes = new Map<CodePageKey, Map<string, number>>();

function bytesOf(codePage: CodePageKey): Map<string, number> {
  let table = upperHalfBytes.get(codePage);
  if (!table) {
    table = new Map();
    [...CODE_PAGES[codePage].upperHalf].forEach((char, index) => {
      if (char !== '\0') table!.set(char, 128 + index);
    });
    upperHalfBytes.set(codePage, table);
  }
  return table;
}

function isPrintableAscii(char: string): boolean {
  const code = char.charCodeAt(0);
  return char.length === 1 && code >= 0x20 && code <= 0x7e;
}

function isPrintable(char: string, codePage: CodePageKey): boolean {
  return isPrintableAscii(char) || bytesOf(codePage).has(char);
}

function isWhiteSpace(char: string): boolean {
  return char !== NO_BREAK_SPACE && /^\s$/u.test(char);
}

/**
 * Turns any text into text the printer can show in the code page: every
 * character kept is printable ASCII or one of the page's upper half. Widths of
 * lines are counted on this form, so wrapping matches the paper.
 */
export function toPrintableText(text: string, codePage: CodePageKey): string {
  let result = '';
  for (const char of text.normalize('NFC')) {
    if (isWhiteSpace(char)) {
      result += BLANK;
    } else if (isPrintable(char, codePage)) {
      result += char;
    } else {
      const fallback = FALLBACK_CHARACTERS[char];
      result += fallback === undefined
        ? UNPRINTABLE_CHARACTER
        : [...fallback].map((c) => (isPrintable(c, codePage) ? c : UNPRINTABLE_CHARACTER)).join('');
    }
  }
  return result;
}

/** Bytes of text already made printable by `toPrintableText`. */
export function encodePrintableText(text: string, codePage: CodePageKey): number[] {
  const table = bytesOf(codePage);
  return [...text].map((char) => table.get(char) ?? (isPrintableAscii(char) ? char.charCodeAt(0) : UNPRINTABLE_CHARACTER.charCodeAt(0)));
}

/** Text to code-page bytes in one step. */
export function encodeText(text: string, codePage: CodePageKey): number[] {
  return encodePrintableText(toPrintableText(text, codePage), codePage);
}
