import { clientServices } from './clientServices';
import { parseIdCardText, type IdCardFields } from '../utils/idCardText';

const MAX_WIDTH = 1200;
const QUALITY = 0.7;

/** The size a picture is sent at: at most 1200 px wide, never enlarged, proportions kept. */
export function fittedSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, MAX_WIDTH / width);
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/** The picture re-encoded as JPEG at quality 0.7 in its fitted size. */
async function shrink(file: File): Promise<Blob> {
  const bitmap = await createImageBitmap(file);
  const size = fittedSize(bitmap.width, bitmap.height);
  const canvas = document.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  canvas.getContext('2d')?.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  bitmap.close?.();
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('encode failed'))), 'image/jpeg', QUALITY),
  );
}

/** Reads an identity card's photo into form fields; the photo is kept as a file to attach. */
export async function scanIdCard(file: File): Promise<{ fields: IdCardFields; attachment: File }> {
  const text = await clientServices().clients.recogniseIdCard(await shrink(file));
  if (!text.trim()) throw new Error('nothing recognised');
  const attachment = new File([file], `${crypto.randomUUID()}.png`, { type: file.type });
  return { fields: parseIdCardText(text), attachment };
}
