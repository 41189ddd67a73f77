// The product and unit pages against the real service: the number of rentals, and "Return from
// archive", which must bring back exactly the archived product or unit and say when it fails.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

const toast = (page, kind) => page.locator(`.toast-${kind}`);

describe('product and unit pages', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  let tokens;
  const api = (method, path, body) => apiCall(tokens, method, path, body);
  const free = {};

  /** Archives the first candidate the service lets go (units booked ahead are refused); returns it. */
  async function archiveFirst(candidates, kind) {
    for (const candidate of candidates) {
      const archived = await api('POST', '/v1/crm/disable/', { [kind]: [candidate.id], method: 1, disable: true }).then(() => true, () => false);
      if (archived) return candidate;
    }
    throw new Error(`the demo has nothing to archive among ${candidates.length} candidates`);
  }

  before(async () => {
    tokens = await apiSignIn();
    const units = (await api('GET', '/v1/crm/inventories/?pageSize=200&status=0')).results;
    const groups = (await api('GET', '/v1/crm/groups/?pageSize=100')).results;
    // An unrelated archive record first, so that archive record ids and product ids overlap.
    free.unrelated = await archiveFirst(units.filter((unit) => unit.group !== groups[0]?.id), 'inventory_ids');
    const whole = groups.filter((group) => group.id !== free.unrelated.group && group.inventories_count > 0);
    free.product = await archiveFirst(whole, 'group_ids');
    free.units = units.filter((unit) => unit.group !== free.product.id && unit.id !== free.unrelated.id);
  });

  it('the product page shows the number of rentals the service counts', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const group = (await api('GET', '/v1/crm/groups/?pageSize=100')).results.find((candidate) => candidate.id !== free.product.id);
    const { rent_amount: rentals } = await api('GET', `/v1/crm/inventories/general/?group=${group.id}&disabled=false`);
    assert.equal(typeof rentals, 'number');
    await page.goto(`${site.origin}/groups/${group.id}/inventories`);
    const shown = page.getByTestId('group-rent-amount');
    await shown.waitFor();
    assert.match(await shown.textContent(), new RegExp(`:\\s*${rentals}$`));
  });

  it('"Return from archive" on a product restores that product and nothing else', async () => {
    const { page, site } = client;
    const { product, unrelated } = free;
    await page.goto(`${site.origin}/groups/${product.id}/inventories`);
    await page.getByTestId('group-restore').click();
    await toast(page, 'success').first().waitFor();
    await page.getByTestId('group-restore').waitFor({ state: 'detached' });
    assert.equal((await api('GET', `/v1/crm/groups/${product.id}/`)).disabled, false);
    assert.equal((await api('GET', `/v1/crm/inventories/${unrelated.id}/`)).deleted, true, 'the unrelated unit stays archived');
  });

  it('"Return from archive" on a unit restores that unit; a refused restore is shown as a failure', async () => {
    const { page, site } = client;
    const { unrelated } = free;
    const unit = await archiveFirst(free.units, 'inventory_ids');

    // The service refuses: the page says so and keeps the unit as it was.
    const disableRoute = (url) => url.pathname.endsWith('/v1/crm/disable/');
    await page.route(disableRoute, (route) =>
      route.request().method() === 'POST' ? route.fulfill({ status: 400, contentType: 'application/json', headers: { 'Access-Control-Allow-Origin': site.origin, 'Access-Control-Allow-Credentials': 'true' }, body: '{"ids":["invalid"]}' }) : route.continue(),
    );
    await page.goto(`${site.origin}/inventories/${unit.id}/rents`);
    await page.getByTestId('inventory-restore').click();
    await page.locator('.ant-modal-confirm .ant-btn-primary').click();
    await toast(page, 'error').first().waitFor();
    assert.equal(await toast(page, 'success').count(), 0);
    assert.equal((await api('GET', `/v1/crm/inventories/${unit.id}/`)).deleted, true);
    await page.unroute(disableRoute);

    await page.getByTestId('inventory-restore').click();
    await page.locator('.ant-modal-confirm .ant-btn-primary').last().click();
    await toast(page, 'success').first().waitFor();
    assert.equal((await api('GET', `/v1/crm/inventories/${unit.id}/`)).deleted, false);
    assert.equal((await api('GET', `/v1/crm/inventories/${unrelated.id}/`)).deleted, true, 'the unrelated unit stays archived');
  });
});
