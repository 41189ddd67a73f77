import type { DecodedImage, ImageCodec } from './compressImage';

interface BitmapImage extends DecodedImage {
  bitmap: ImageBitmap;
}

/** Decoding and encoding by the web view itself (createImageBitmap and a canvas). */
export const browserImageCodec: ImageCodec = {
  async decode(file, applyOrientation) {
    const bitmap = applyOrientation
      ? await createImageBitmap(file, { imageOrientation: 'from-image' })
      : await createImageBitmap(file);
    const image: BitmapImage = { width: bitmap.width, height: bitmap.height, bitmap, close: () => bitmap.close() };
    return image;
  },
  encode(image, width, height, type, quality) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    if (!context) return Promise.resolve(null);
    if (type === 'image/jpeg') {
      // JPEG has no transparency: keep see-through areas white rather than black.
      context.fillStyle = '#fff';
      context.fillRect(0, 0, width, height);
    }
    context.drawImage((image as BitmapImage).bitmap, 0, 0, width, height);
    return new Promise((resolve) => canvas.toBlob((blob) => resolve(blob), type, quality));
  },
};
