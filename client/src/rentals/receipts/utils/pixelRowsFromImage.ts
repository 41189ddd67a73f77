/** RGBA pixels as a canvas gives them. */
export type RgbaImage = { width: number; height: number; data: ArrayLike<number> };

/** Black where a pixel is drawn at all and is not pure white. */
export function pixelRowsFromImage({ width, height, data }: RgbaImage): Uint8Array[] {
  return Array.from({ length: height }, (_, y) => {
    const row = new Uint8Array(width);
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      const drawn = data[i + 3] !== 0;
      const white = data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255;
      row[x] = drawn && !white ? 1 : 0;
    }
    return row;
  });
}
