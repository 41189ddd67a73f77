import { toBlob } from 'html-to-image';

/** A PNG of a drawn element at `scale`, on white (thermal paper has no transparency). */
export async function elementToPng(element: HTMLElement, scale = 2): Promise<Blob> {
  const blob = await toBlob(element, { pixelRatio: scale, backgroundColor: '#fff' });
  if (!blob) throw new Error('png_failed');
  return blob;
}
