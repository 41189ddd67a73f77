// The discount rows editor of the order's payment panel, as a cashier drives it.

/** Opens the rows editor from the payment panel and waits for it. */
export async function openDiscountRows(page) {
  await page.getByTestId('discount-rows-open').click();
  await page.getByTestId('discount-rows-dialog').waitFor();
}

/** Saves the rows editor and waits until it has closed (rows written, order saved, rows read back). */
export async function saveDiscountRows(page) {
  await page.getByTestId('discount-rows-save').click();
  await page.getByTestId('discount-rows-dialog').waitFor({ state: 'hidden' });
}

/** The whole amount shown under a test id (spaces, currency and struck text left out). */
export async function shownAmount(scope, testId) {
  return Number((await scope.getByTestId(testId).textContent()).replace(/[^\d]/g, ''));
}

/** Waits until the payment panel's total is `want`. */
export function panelTotalIs(page, want) {
  return page.waitForFunction(
    (value) => Number(document.querySelector('[data-testid="order-totals"] [data-testid="order-total"]')?.textContent.replace(/[^\d]/g, '')) === value,
    want,
  );
}
