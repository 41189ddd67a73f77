const ORDER_CODE = /^order:(\d+)$/;

/** The order a scanned code names ("order:<id>"), or null for any other code. */
export function orderIdFromBarcode(code: string): number | null {
  const match = ORDER_CODE.exec(code.trim());
  if (!match) return null;
  const id = Number(match[1]);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
