// The client block of an order: a client given a blacklist rating is picked on a new order;
// the blacklist warning comes up, "stay" keeps the order with the block tinted and marked, the
// choice is saved on the order at once, and opening the order again warns again.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { openNewOrder } from './helpers/newOrder.mjs';

describe('order client block', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  let tokens;
  let blacklisted;

  before(async () => {
    tokens = await apiSignIn();
    const rating = await apiCall(tokens, 'POST', '/v1/crm/clients/ticks/', { name: 'Проверка: чёрный список', code: '#262626', blacklist: true });
    // A client of its own, so no other test opens an order of a blacklisted client.
    const made = await apiCall(tokens, 'POST', '/v1/crm/clients/', { name: 'Клиент из чёрного списка', phone: `+7702${String(Date.now()).slice(-7)}` });
    blacklisted = await apiCall(tokens, 'PATCH', `/v1/crm/clients/${made.id}/`, { ticks: [rating.id] });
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
