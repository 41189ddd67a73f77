const trimEnd = (text: string) => text.replace(/ +$/, '');
const trimStart = (text: string) => text.replace(/^ +/, '');
const trim = (text: string) => trimStart(trimEnd(text));

/**
 * Breaks one line into pieces of at most `width` characters: at the last
 * blank that fits, or hard at the width when a word is longer than a line.
 * Only blanks are trimmed; a no-break space is meant to stay.
 */
export function wrapText(text: string, width: number): string[] {
  const pieces: string[] = [];
  let rest = trimEnd(text);
  const limit = Math.max(1, width);
  while (rest.length > limit) {
    const blank = rest.lastIndexOf(' ', limit);
    const head = blank > 0 ? rest.slice(0, blank) : '';
    if (blank > 0 && trim(head) !== '') {
      pieces.push(trim(head));
      rest = trimStart(rest.slice(blank + 1));
    } else {
      pieces.push(trim(rest.slice(0, limit)));
      rest = trimStart(rest.slice(limit));
    }
  }
  // An unbroken line keeps its leading blanks (indented lines of a receipt).
  pieces.push(rest);
  return pieces;
}
