// Products (quantities of inventory groups) on the open order.

/** The entry of a product in the groups block. */
export const groupEntry = (page, groupId) => page.locator(`[data-testid="order-group"][data-group="${groupId}"]`);

/** Waits until the product's entry shows `count` lines. */
export async function groupCountShown(page, groupId, count) {
  await page.waitForFunction(
    ([id, want]) => document.querySelector(`[data-testid="order-group"][data-group="${id}"] [data-testid="order-group-count"]`)?.textContent === String(want),
    [groupId, count],
  );
}

/**
 * Adds `count` of a product through the catalogue picker's products tab and closes the picker;
 * with `free`, first waits until the picker shows that many of its units free in the period.
 */
export async function addGroupByPicker(page, group, count, free = null) {
  await page.getByTestId('order-add-group').click();
  const search = page.getByTestId('group-picker-search').locator('xpath=descendant-or-self::input').first();
  await search.fill(group.unique_id);
  await page.locator('[data-testid="group-picker-name"]', { hasText: group.name }).waitFor();
  if (free !== null) {
    await page.waitForFunction(
      ([id, want]) => document.querySelector(`[data-testid="group-picker-free-${id}"]`)?.textContent?.startsWith(`${want} /`),
      [group.id, free],
    );
  }
  const amount = page.getByTestId(`group-count-${group.id}`).locator('xpath=descendant-or-self::input').first();
  await amount.fill(String(count));
  await page.getByTestId(`group-add-${group.id}`).click();
  await groupCountShown(page, group.id, count);
  await page.locator('.ant-modal-wrap:visible .ant-modal-close').click();
  await page.getByTestId('catalogue-picker-tabs').waitFor({ state: 'detached' });
}
