/** A "#rgb" / "#rrggbb" colour at the given opacity as "#rrggbbaa"; other colours are left as they are. */
export function colorAlpha(color: string | null | undefined, alpha: number): string | undefined {
  if (!color) return undefined;
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(color.trim());
  if (!hex) return color;
  const full = hex[1].length === 3 ? [...hex[1]].map((c) => c + c).join('') : hex[1];
  const a = Math.round(Math.min(1, Math.max(0, alpha)) * 255).toString(16).padStart(2, '0');
  return `#${full}${a}`;
}

/** Black or white, whichever reads better on the colour. */
export function readableTextColor(color: string | null | undefined): string {
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})/i.exec(color?.trim() ?? '');
  if (!hex) return '#000';
  const full = hex[1].length === 3 ? [...hex[1]].map((c) => c + c).join('') : hex[1];
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(full.slice(i, i + 2), 16));
  return r * 0.299 + g * 0.587 + b * 0.114 > 150 ? '#000' : '#fff';
}
