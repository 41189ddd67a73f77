// The unit list's export reads every page: more units than the service returns in one page.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

// The service cuts a list page to 1000 rows.
const PER_PRODUCT = 700;

describe('unit list export', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  let expected;

  before(async () => {
    const tokens = await apiSignIn();
    const stamp = Date.now().toString(36);
    for (const letter of ['A', 'B']) {
      await apiCall(tokens, 'POST', '/v1/crm/groups/', {
        name: `Export ${letter} ${stamp}`, category: null, unique_id: `EXP-${letter}-${stamp}`, points: [0],
        inventory_form: { count: PER_PRODUCT, rental_point: 1 },
      });
    }
    expected = (await apiCall(tokens, 'GET', '/v1/crm/inventories/?pageSize=1&disabled=false&mode=inventory')).count;
    assert.ok(expected > 1000, `${expected} units are more than one page`);
  });

  it('writes every unit of the list, past the service page cap', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/catalog/inventory`);
    await page.getByTestId('inventory-list').waitFor();
    const download = page.waitForEvent('download', { timeout: 120000 });
    await page.getByTestId('catalog-export').click();
    const file = await (await download).path();
    const lines = (await readFile(file, 'utf8')).replace(/^\uFEFF/, '').trim().split('\n');
    const ids = new Set(lines.slice(1).map((line) => line.split(',')[0]));
    assert.equal(ids.size, lines.length - 1, 'no unit twice');
    assert.ok(lines.length - 1 >= 2 * PER_PRODUCT, `${lines.length - 1} rows`);
    assert.equal(lines.length - 1, expected);
  });
});
