// Moments of the order editor's period as the service stores them and as the pickers take them.
import assert from 'node:assert/strict';

const DAY_MS = 86400000;
const ALMATY_OFFSET_MS = 5 * 3600000;

/** 10:00 in Almaty, `days` from today: as the service stores it and as the pickers take it. */
export function almatyMorning(days) {
  const local = new Date(Date.now() + ALMATY_OFFSET_MS + days * DAY_MS);
  local.setUTCHours(10, 0, 0, 0);
  const iso = new Date(local.getTime() - ALMATY_OFFSET_MS).toISOString();
  const two = (n) => String(n).padStart(2, '0');
  const typed = `${two(local.getUTCDate())}-${two(local.getUTCMonth() + 1)}-${local.getUTCFullYear()} 10:00`;
  return { iso, typed };
}

/** Types a moment into a date-time picker and checks that the picker kept it. */
export async function setMoment(page, testId, typed) {
  const input = page.getByTestId(testId).locator('xpath=descendant-or-self::input').first();
  for (let attempt = 0; attempt < 3; attempt++) {
    await input.click();
    await input.fill(typed);
    await input.press('Enter');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
    if ((await input.inputValue()) === typed) return;
  }
  assert.equal(await input.inputValue(), typed, `${testId} keeps the typed moment`);
}

/** Waits until the order's total shows `want` (whole currency units). */
export function totalShown(page, want, shot = 'total') {
  return page
    .waitForFunction((value) => Number(document.querySelector('[data-testid="order-total"]')?.textContent.replace(/[^\d]/g, '')) === value, want)
    .catch(async (error) => {
      if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/${shot}.png` });
      const shown = await page.getByTestId('order-total').textContent().catch(() => 'nothing');
      throw new Error(`total ${want} expected, ${shown} shown: ${error.message}`);
    });
}
