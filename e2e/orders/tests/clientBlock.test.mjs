// The client block of an order: a demo client given a blacklist rating is picked on a new order;
// the blacklist warning comes up, "stay" keeps the order with the block tinted and marked, the
// choice is saved on the order at once, and opening the order again warns again.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { openNewOrder } from './helpers/newOrder.mjs';

const rows = (answer) => answer.results ?? answer;

describe('order client block', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  let tokens;
  let blacklisted;

  before(async () => {
    tokens = await apiSignIn();
    const rating = await apiCall(tokens, 'POST', '/v1/crm/clients/ticks/', { name: 'Проверка: чёрный список', code: '#262626', blacklist: true });
    // A demo client without overdue rentals, so the blacklist is the only warning.
    const demo = rows(await apiCall(tokens, 'GET', '/v1/crm/clients/?pageSize=100')).find((entry) => Number(entry.overdue_rentals_amount) === 0);
    assert.ok(demo, 'a demo client without overdue rentals');
    const ticks = [...(demo.ticks ?? []).map((relation) => relation.tick), rating.id];
    blacklisted = await apiCall(tokens, 'PATCH', `/v1/crm/clients/${demo.id}/`, { ticks });
  });

  it('picking a blacklisted client warns; staying keeps the order with the client marked', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const orderId = await openNewOrder(page, site.origin);

    await page.getByTestId('order-client-picker').click();
    await page.keyboard.type(blacklisted.name);
    await page.locator('.ant-select-item-option', { hasText: blacklisted.phone }).click();
    await page.getByTestId('client-warning-blacklist').waitFor();
    await page.getByTestId('client-warning-confirm').click();
    await page.getByTestId('client-warning-blacklist').waitFor({ state: 'detached' });

    const block = page.getByTestId('order-client');
    assert.equal(await block.getAttribute('data-blacklisted'), 'true');
    await page.getByTestId('order-client-blacklisted').waitFor();
    assert.equal(await page.getByTestId('order-client-name').textContent(), blacklisted.name);
    assert.match(await page.getByTestId('order-client-ratings').textContent(), /Проверка: чёрный список/);
    assert.equal(new URL(page.url()).pathname, `/orders/${orderId}`);
    const saved = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    assert.equal(typeof saved.client === 'object' ? saved.client?.id : saved.client, blacklisted.id);

    // Opening the order again is a new opening: the warning comes back, and leaving goes to the list.
    await page.reload();
    await page.getByTestId('client-warning-blacklist').waitFor();
    await page.getByTestId('client-warning-cancel').click();
    await page.waitForURL(/\/orders\/all/);
  });
});
