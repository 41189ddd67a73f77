const FALLBACK = '#8c8c8c';

/** A rating's colour as a 6-digit hex, grey when it is not one. */
export function ratingColour(value: unknown): string {
  const text = String(value ?? '').trim();
  if (/^#[0-9a-f]{6}$/i.test(text)) return text.toLowerCase();
  if (/^#[0-9a-f]{3}$/i.test(text)) return `#${[...text.slice(1)].map((c) => c + c).join('')}`.toLowerCase();
  return FALLBACK;
}

/** Black or white, whichever reads better on the background (relative luminance). */
export function readableTextColour(background: string): '#000000' | '#ffffff' {
  const hex = ratingColour(background).slice(1);
  const channel = (i: number) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  const luminance = 0.2126 * channel(0) + 0.7152 * channel(2) + 0.0722 * channel(4);
  return luminance > 0.179 ? '#000000' : '#ffffff';
}
