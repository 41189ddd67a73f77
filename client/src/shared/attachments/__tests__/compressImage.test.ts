import { describe, expect, it, vi } from 'vitest';
import { type ImageCodec, compressImage } from '../utils/compressImage';
import { effectiveType, isImage, needsCompression, scaledSize } from '../utils/imageRules';
import { sizedFile } from './fakeApi';

const KiB = 1024;

describe('which files are compressed', () => {
  it.each([
    ['a.jpg', 'image/jpeg', 150 * KiB, true, 'image/jpeg', false],
    ['a.jpg', 'image/jpeg', 200 * KiB, true, 'image/jpeg', false],
    ['a.jpg', 'image/jpeg', 200 * KiB + 1, true, 'image/jpeg', true],
    ['a.PNG', '', 300 * KiB, true, 'image/png', true],
    ['a.webp', 'image/webp', 10 * KiB, true, 'image/webp', false],
    ['a.heic', '', 50 * KiB, true, 'image/heic', true],
    ['a.TIF', '', 1, true, 'image/tiff', true],
    ['a.bmp', 'image/bmp', 1, true, 'image/bmp', true],
    ['a.gif', 'image/gif', 5000 * KiB, true, 'image/gif', false],
    ['a.svg', 'image/svg+xml', 5000 * KiB, true, 'image/svg+xml', false],
    ['a.pdf', 'application/pdf', 5000 * KiB, false, 'application/pdf', false],
    ['notes', '', 5000 * KiB, false, 'image/', false],
  ])('%s (%s, %i bytes): image %s, type %s, compressed %s', (name, type, size, image, effective, compressed) => {
    const file = { name, type, size };
    expect(isImage(file)).toBe(image);
    if (image || type) expect(effectiveType(file)).toBe(effective);
    expect(needsCompression(file)).toBe(compressed);
  });

  it.each([
    [4000, 3000, 1920, 1440],
    [3000, 4000, 1440, 1920],
    [800, 600, 800, 600],
    [1921, 1000, 1920, 999],
  ])('%i×%i fits in %i×%i', (width, height, w, h) => {
    expect(scaledSize(width, height)).toEqual({ width: w, height: h });
  });
});

/** A decoder that knows every picture's size and an encoder that records what it was asked. */
function fakeCodec(width: number, height: number, encodedSize: number | null, orientationFails = false) {
  const encoded: unknown[] = [];
  const decoded: boolean[] = [];
  const codec: ImageCodec = {
    decode: async (_file, orientation) => {
      decoded.push(orientation);
      if (orientation && orientationFails) throw new Error('orientation');
      return { width, height };
    },
    encode: async (_image, w, h, type, quality) => {
      encoded.push({ w, h, type, quality });
      return encodedSize === null ? null : new Blob([new Uint8Array(encodedSize)], { type });
    },
  };
  return { codec, encoded, decoded };
}

describe('compression', () => {
  it.each([
    ['150 KiB JPEG untouched', sizedFile('a.jpg', 150 * KiB, 'image/jpeg'), 100, 100, 10, null, 'a.jpg'],
    ['3 MB JPEG of 4000×3000', sizedFile('big.jpeg', 3_000_000, 'image/jpeg'), 4000, 3000, 500_000, { w: 1920, h: 1440, type: 'image/jpeg', quality: 0.8 }, 'big.jpg'],
    ['50 KiB HEIC to JPEG', sizedFile('x.heic', 50 * KiB), 1000, 800, 60 * KiB, { w: 1000, h: 800, type: 'image/jpeg', quality: 0.8 }, 'x.jpg'],
    ['PNG stays PNG', sizedFile('s.png', 900 * KiB, 'image/png'), 3840, 2160, 400 * KiB, { w: 1920, h: 1080, type: 'image/png', quality: 0.8 }, 's.png'],
    ['GIF untouched', sizedFile('g.gif', 900 * KiB, 'image/gif'), 3000, 3000, 1, null, 'g.gif'],
    ['SVG untouched', sizedFile('v.svg', 900 * KiB, 'image/svg+xml'), 3000, 3000, 1, null, 'v.svg'],
    ['web format not made smaller keeps the source', sizedFile('n.jpg', 300 * KiB, 'image/jpeg'), 1000, 1000, 300 * KiB, { w: 1000, h: 1000, type: 'image/jpeg', quality: 0.8 }, 'n.jpg'],
  ])('%s', async (label, file, width, height, encodedSize, expected, name) => {
    const { codec, encoded } = fakeCodec(width, height, encodedSize);
    const result = await compressImage(file, codec);
    expect(encoded).toEqual(expected ? [expected] : []);
    expect(result.name).toBe(name);
    if (!expected || label.includes('keeps')) expect(result).toBe(file);
    else expect([result.type, result.size]).toEqual([expected.type, encodedSize]);
  });

  it('falls back to decoding without orientation, and sends the source when decoding or encoding fails', async () => {
    const heic = sizedFile('x.heic', 10 * KiB);
    const retried = fakeCodec(100, 100, 5, true);
    expect((await compressImage(heic, retried.codec)).name).toBe('x.jpg');
    expect(retried.decoded).toEqual([true, false]);

    const undecodable: ImageCodec = { decode: () => Promise.reject(new Error('x')), encode: vi.fn() };
    expect(await compressImage(heic, undecodable)).toBe(heic);
    expect(await compressImage(heic, fakeCodec(100, 100, null).codec)).toBe(heic);
    const throwing: ImageCodec = { decode: async () => ({ width: 1, height: 1 }), encode: () => Promise.reject(new Error('x')) };
    expect(await compressImage(heic, throwing)).toBe(heic);
  });

  it('shows "Сжатие изображения..." only while a compressible image is worked on', async () => {
    const shown: string[] = [];
    const notice = { show: (text: string) => shown.push(text), close: () => shown.push('closed') };
    await compressImage(sizedFile('a.jpg', 10, 'image/jpeg'), fakeCodec(1, 1, 1).codec, notice);
    expect(shown).toEqual([]);
    await compressImage(sizedFile('a.heic', 10), { decode: () => Promise.reject(new Error('x')), encode: vi.fn() }, notice);
    expect(shown).toEqual(['Сжатие изображения...', 'closed']);
  });
});
