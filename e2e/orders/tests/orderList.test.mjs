// The order list and custom order fields against the real service: a required custom field
// stops the save and is filled in from the side sheet, the value is saved and reopened, the
// list filters by it and shows it as a column, the filtered list exports as CSV with it, and
// the optional overpayment column chosen for the table is kept for the next visit.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { openNewOrder, saveEnded } from './helpers/newOrder.mjs';

const FIELD = { name: 'contract_no', label: 'Номер договора', type: 'string', required: true, filter: true, table: true };

describe('order list and custom order fields', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  const contract = `K-${Date.now()}`;
  let tokens;
  let previousFields;

  before(async () => {
    tokens = await apiSignIn();
    const settings = await apiCall(tokens, 'GET', '/v1/crm/settings/');
    previousFields = settings.custom_fields ?? {};
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { custom_fields: { ...previousFields, order: [FIELD] } });
  });

  // The other order suites save orders without this required field.
  after(async () => {
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { custom_fields: previousFields });
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/tables/orders.list/', { fields: [] }).catch(() => undefined);
  });

  it('a required custom field is asked for on save, saved, reopened, filtered by and exported', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const id = await openNewOrder(page, site.origin);
    await page.getByTestId('order-custom-fields').waitFor();

    // Saving without the field is refused and the sheet asks for it.
    await page.getByTestId('order-save').click();
    const sheet = page.getByTestId('order-custom-fields-sheet');
    await sheet.waitFor();
    await sheet.locator('input').first().fill(contract);
    await page.getByTestId('order-custom-fields-save').click();
    await saveEnded(page);
    await sheet.waitFor({ state: 'hidden' });
    assert.equal((await apiCall(tokens, 'GET', `/v1/crm/requests/${id}/`)).extra?.contract_no, contract);

    await page.reload();
    await page.getByTestId('order-custom-fields').waitFor();
    assert.equal(await page.getByTestId('order-custom-fields').locator('input').first().inputValue(), contract);

    // The list filtered by the field shows only this order, with the field as a column.
    await page.goto(`${site.origin}/orders/all`);
    await page.getByTestId('order-table').waitFor();
    const filter = page.getByTestId('order-filter-extra-contract_no').locator('xpath=descendant-or-self::input').first();
    await filter.fill(contract);
    await filter.press('Enter');
    await page.waitForURL((url) => url.searchParams.get('extra__contract_no') === contract);
    await page.getByTestId(`order-row-${id}`).waitFor();
    await page.waitForFunction(() => document.querySelectorAll('[data-testid^="order-row-"]').length === 1);
    assert.match(await page.getByTestId(`order-row-${id}`).textContent(), new RegExp(contract));

    // The export carries every filtered order with the columns of the list.
    await page.getByTestId('orders-export').locator('button').click();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('.ant-dropdown-menu-item', { hasText: 'csv' }).click(),
    ]);
    const text = (await readFile(await download.path(), 'utf8')).replace(/^\uFEFF/, '');
    const [header, ...rows] = text.split('\n');
    assert.ok(header.startsWith('№,'), header);
    assert.ok(header.endsWith(FIELD.label), header);
    assert.equal(rows.length, 1);
    assert.ok(rows[0].startsWith(`${id},`), rows[0]);
    assert.ok(rows[0].endsWith(contract), rows[0]);

    // The optional overpayment column, once switched on, stays on for the next visit.
    const overpaymentHeader = page.locator('[data-testid="order-table"] th', { hasText: 'Переплата' });
    assert.equal(await overpaymentHeader.count(), 0);
    await page.getByTestId('order-columns').click();
    await page.getByTestId('order-column-overpayment').click();
    await overpaymentHeader.waitFor();
    await page.reload();
    await page.getByTestId(`order-row-${id}`).waitFor();
    await overpaymentHeader.waitFor();
  });
});
