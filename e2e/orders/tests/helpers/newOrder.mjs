// A new order opened from the order list, as a cashier starts one.

/** Creates an order from the order list and waits for its editor; answers the order id. */
export async function openNewOrder(page, origin) {
  await page.goto(`${origin}/orders/all`);
  await page.getByTestId('order-create').click();
  await page.waitForURL(/\/orders\/\d+$/);
  await page.getByTestId('order-screen').waitFor();
  return Number(new URL(page.url()).pathname.split('/').pop());
}

/**
 * Saves the order and waits until the save has ended with nothing left unsaved (the unsaved
 * note also hides while a save runs, so its absence alone does not say the save is over).
 */
export async function saveOrder(page) {
  await page.getByTestId('order-save').click();
  await saveEnded(page);
}

/** Waits until a running save has ended with nothing left unsaved. */
export function saveEnded(page) {
  return page.waitForFunction(
    () => !document.querySelector('[data-testid="order-unsaved"]') && !document.querySelector('[data-testid="order-save"]')?.classList.contains('ant-btn-loading'),
  );
}
