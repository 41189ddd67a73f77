const isEmpty = (value: unknown) => value === undefined || value === null || value === '';

/**
 * A record body as the service takes it: undefined keys dropped, `extra` always an object,
 * an empty depreciation term left out, the picture taken out (it travels separately).
 */
export function recordBody<T extends Record<string, unknown>>(values: T): { body: Record<string, unknown>; image: unknown } {
  const { image, ...rest } = values;
  const body: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(rest)) if (value !== undefined) body[key] = value;
  const extra = body.extra;
  body.extra = extra && typeof extra === 'object' && !Array.isArray(extra) ? extra : {};
  if (isEmpty(body.lifetime)) delete body.lifetime;
  return { body, image };
}

/** A product body: as any record, with the article trimmed and null when empty. */
export function productBody<T extends Record<string, unknown>>(values: T): { body: Record<string, unknown>; image: unknown } {
  const shaped = recordBody(values);
  if ('unique_id' in shaped.body || 'unique_id' in values) {
    const article = typeof values.unique_id === 'string' ? values.unique_id.trim() : '';
    shaped.body.unique_id = article === '' ? null : article;
  }
  return shaped;
}

/**
 * What to upload after the JSON save: a new file, '' to remove the picture, or undefined when
 * the picture did not change (a URL string is the stored picture).
 */
export function pictureUpload(image: unknown, hadPicture: boolean): File | Blob | '' | undefined {
  if (image instanceof Blob) return image;
  if ((image === null || image === '') && hadPicture) return '';
  return undefined;
}

/**
 * The stock value follows the purchase price while the user has not set it apart: empty, or
 * still equal to the previous purchase price.
 */
export function followStockPrice(previousBuy: unknown, nextBuy: unknown, stock: unknown): unknown {
  if (isEmpty(stock) || String(stock) === String(previousBuy ?? '')) return nextBuy;
  return stock;
}
