import { JPEG_QUALITY, effectiveType, keepSource, needsCompression, outputName, outputType, scaledSize } from './imageRules';

export interface DecodedImage {
  width: number;
  height: number;
  close?(): void;
}

/** How pictures are decoded and encoded (the browser's by default; tests give their own). */
export interface ImageCodec {
  /** Decodes, applying the stored orientation when asked; rejects when it cannot. */
  decode(file: Blob, applyOrientation: boolean): Promise<DecodedImage>;
  /** Draws the picture at the given size and encodes it; null when encoding failed. */
  encode(image: DecodedImage, width: number, height: number, type: string, quality: number): Promise<Blob | null>;
}

export interface LoadingNotice {
  show(text: string): void;
  close(): void;
}

export const COMPRESSING_ONE = 'Сжатие изображения...';

async function decode(codec: ImageCodec, file: Blob): Promise<DecodedImage | null> {
  try {
    return await codec.decode(file, true);
  } catch {
    try {
      return await codec.decode(file, false);
    } catch {
      return null;
    }
  }
}

/** Compresses without any notice; the source comes back whenever anything goes wrong. */
export async function compressQuietly(file: File, codec: ImageCodec): Promise<File> {
  if (!needsCompression(file)) return file;
  const sourceType = effectiveType(file);
  const image = await decode(codec, file);
  if (!image) return file;
  try {
    const { width, height } = scaledSize(image.width, image.height);
    const type = outputType(sourceType);
    let result: Blob | null = null;
    try {
      result = await codec.encode(image, width, height, type, JPEG_QUALITY);
    } catch {
      result = null;
    }
    if (!result || keepSource(sourceType, file.size, result)) return file;
    return new File([result], outputName(file.name, type), { type, lastModified: file.lastModified });
  } finally {
    image.close?.();
  }
}

/** Compresses one image before upload, with the loading notice while it works. */
export async function compressImage(file: File, codec: ImageCodec, notice?: LoadingNotice): Promise<File> {
  if (!needsCompression(file)) return file;
  notice?.show(COMPRESSING_ONE);
  try {
    return await compressQuietly(file, codec);
  } finally {
    notice?.close();
  }
}
