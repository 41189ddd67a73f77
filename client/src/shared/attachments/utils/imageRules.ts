const IMAGE_EXTENSIONS = ['jpg', 'jpeg', 'png', 'webp', 'heic', 'heif', 'avif', 'bmp', 'tif', 'tiff'];
const WEB_TYPES = ['image/jpeg', 'image/png', 'image/webp'];
const NEVER_COMPRESSED = ['image/svg+xml', 'image/gif'];

/** Web-format images up to this size are sent as they are. */
export const SMALL_WEB_IMAGE_BYTES = 200 * 1024;
export const MAX_IMAGE_SIDE = 1920;
export const JPEG_QUALITY = 0.8;

type Described = { name: string; type: string; size: number };

const extensionOf = (name: string) => {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
};

export function isImage(file: Pick<Described, 'name' | 'type'>): boolean {
  return file.type.startsWith('image/') || IMAGE_EXTENSIONS.includes(extensionOf(file.name));
}

/** The declared type, else one derived from the extension. */
export function effectiveType(file: Pick<Described, 'name' | 'type'>): string {
  if (file.type) return file.type;
  const extension = extensionOf(file.name);
  if (extension === 'jpg' || extension === 'jpeg') return 'image/jpeg';
  if (extension === 'tif') return 'image/tiff';
  return `image/${extension}`;
}

export const isWebFormat = (type: string) => WEB_TYPES.includes(type);

/** Whether an image is re-encoded before upload (everything else goes as it is). */
export function needsCompression(file: Described): boolean {
  if (!isImage(file)) return false;
  const type = effectiveType(file);
  if (NEVER_COMPRESSED.includes(type)) return false;
  return !(isWebFormat(type) && file.size <= SMALL_WEB_IMAGE_BYTES);
}

/** Fits the picture within 1920 × 1920 without enlarging it. */
export function scaledSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, MAX_IMAGE_SIDE / width, MAX_IMAGE_SIDE / height);
  return { width: Math.round(width * scale), height: Math.round(height * scale) };
}

/** PNG stays PNG; everything else becomes JPEG. */
export const outputType = (type: string) => (type === 'image/png' ? 'image/png' : 'image/jpeg');

export function outputName(name: string, type: string): string {
  const extension = type === 'image/png' ? '.png' : '.jpg';
  const dot = name.lastIndexOf('.');
  return (dot > 0 ? name.slice(0, dot) : name) + extension;
}

/** Keep the source when encoding failed, or when a web format did not get smaller. */
export function keepSource(sourceType: string, sourceSize: number, result: Blob | null): boolean {
  if (!result) return true;
  return isWebFormat(sourceType) && result.size >= sourceSize;
}
