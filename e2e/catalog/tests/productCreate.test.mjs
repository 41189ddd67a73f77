// A product with its first units and a tariff, created through the form, shows in the lists.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';

async function pick(page, testId, text) {
  await page.getByTestId(testId).click();
  await page.locator('.ant-select-dropdown:visible .ant-select-item-option', { hasText: text }).first().click();
}

describe('product creation', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  const name = `Тестовая камера ${Date.now().toString(36)}`;
  let groupId;

  it('the product form creates the product with 3 units and a daily tariff', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/groups/add`);
    await page.getByTestId('group-form').waitFor();
    await page.getByTestId('group-name-input').fill(name);
    await pick(page, 'category-picker', 'Камеры');
    await page.getByTestId('group-article-input').fill(`TST-${Date.now().toString(36)}`);
    const count = page.getByTestId('group-unit-count').locator('xpath=descendant-or-self::input').first();
    await count.fill('3');
    await page.getByTestId('tariff-name').first().fill('Сутки');
    await page.getByTestId('tariff-price').first().fill('5000');
    await pick(page, 'period-picker', 'Сутки');
    const saved = page.waitForResponse((response) => response.url().endsWith('/v1/crm/groups/') && response.request().method() === 'POST');
    await page.getByTestId('group-save').click();
    const answer = await saved;
    assert.equal(answer.status(), 201, await answer.text());
    const body = answer.request().postDataJSON();
    assert.deepEqual(body.points, [0]);
    assert.equal(body.inventory_form.count, 3);
    assert.equal(body.tarif_form.length, 1);
    assert.equal(body.tarif_form[0].order, 1);
    groupId = (await answer.json()).id;
    await page.waitForURL(new RegExp(`/groups/${groupId}/inventories`));
    await page.getByTestId('inventory-list').waitFor();
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="inventory-name"]').length === 3);
  });

  it('the tariff tab shows the tariff as the standard one', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/groups/${groupId}/tarifs`);
    const row = page.getByTestId('tariff-row').first();
    await row.waitFor();
    const text = await row.textContent();
    assert.match(text, /Сутки/);
    assert.match(text, /Стандартный/);
    assert.match(text.replace(/\s/g, ''), /5000/);
  });

  it('the product list finds the new product with 3 of 3 units free', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/catalog/groups?search=${encodeURIComponent(name)}`);
    const cell = page.getByTestId('group-name').filter({ hasText: name });
    await cell.waitFor();
    const availability = page.locator('tr', { has: cell }).getByTestId('group-availability');
    assert.match(await availability.textContent(), /3\/3/);
  });
});
