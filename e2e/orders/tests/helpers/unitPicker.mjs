// Adding a unit to the open order through the editor's unit picker.

/** Finds the unit by its article in the picker, adds it, waits for its line and closes the picker. */
export async function addUnitByPicker(page, unit) {
  await page.getByTestId('order-add-unit').click();
  const search = page.getByTestId('unit-picker-search').locator('xpath=descendant-or-self::input').first();
  await search.fill(unit.unique_id);
  await page.getByTestId(`unit-add-${unit.id}`).click();
  await page.locator('[data-testid="order-line"]', { hasText: unit.unique_id }).waitFor();
  await page.locator('.ant-modal-wrap:visible .ant-modal-close').click();
  await page.getByTestId('unit-picker').waitFor({ state: 'detached' });
}
