import { toBlob } from 'html-to-image';

/** A PNG of a drawn element at `scale`, on white (thermal paper has no transparency). */
export async function elementToPng(element: HTMLElement, scale = 2): Promise<Blob> {
  const blob = await toBlob(element, { pixelRatio: scale, backgroundColor: '#fff' });
  if (!blob) throw new Error('png_failed');
  return blob;
}

/** Saves `blob` under `name` through the browser's download. */
export function downloadBlob(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
