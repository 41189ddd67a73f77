import { clientServices } from './clientServices';
import { parseIdCardText, type IdCardFields } from '../utils/idCardText';

const MAX_WIDTH = 1200;
const QUALITY = 0.7;

/** The picture at most 1200 px wide (never enlarged), as JPEG at quality 0.7. */
async function shrink(file: File): Promise<Blob> {
  const bitmap = await createImageBitmap(file);
  const scale = Math.min(1, MAX_WIDTH / bitmap.width);
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(bitmap.width * scale);
  canvas.height = Math.round(bitmap.height * scale);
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
