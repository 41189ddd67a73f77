// A demo set added to a new order: the service proposes its member lines, the editor prices
// them by the set's tariff, and the saved order reopens with the same lines and total.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { openNewOrder, saveOrder } from './helpers/newOrder.mjs';
import { almatyMorning, setMoment, totalShown } from './helpers/orderMoments.mjs';

const DAYS = 3;

describe('sets on an order', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  // Far from the demo bookings and from the other order suites' periods.
  const start = almatyMorning(80);
  const end = almatyMorning(80 + DAYS);
  let tokens;
  let kit;
  let dayPrice;
  let memberCount;

  before(async () => {
    tokens = await apiSignIn();
    kit = (await apiCall(tokens, 'GET', '/v1/crm/inventories/sets/?search=KIT-LGT')).results[0];
    assert.ok(kit, 'demo set "KIT-LGT"');
    const periods = await apiCall(tokens, 'GET', '/v1/crm/time_periods/');
    const daily = (periods.results ?? periods).find((period) => Number(period.time) === 86400);
    const price = kit.prices.find((candidate) => (candidate.period_id ?? candidate.period) === daily.id);
    dayPrice = Number(price.price);
    memberCount = kit.items.filter((item) => item.alternative == null).reduce((sum, item) => sum + item.count, 0);
    assert.ok(dayPrice > 0 && memberCount > 1);
  });

  it('a set is added with its member lines, priced by its daily tariff, saved and reopened the same', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const orderId = await openNewOrder(page, site.origin);
    await setMoment(page, 'order-rent-start', start.typed);
    await setMoment(page, 'order-rent-end', end.typed);

    await page.getByTestId('order-add-set').click();
    await page.getByTestId('set-search').locator('xpath=descendant-or-self::input').first().fill(kit.unique_id);
    await page.locator('[data-testid="set-name"]', { hasText: kit.name }).waitFor();
    await page.getByTestId(`set-add-${kit.id}`).click();
    await page.locator('[data-testid="order-set-line"]').nth(memberCount - 1).waitFor();
    await page.locator('.ant-modal-wrap:visible .ant-modal-close').click();
    await page.getByTestId('set-picker').waitFor({ state: 'detached' });

    assert.equal(await page.locator('[data-testid="order-set"]').count(), 1);
    assert.equal(await page.getByTestId('order-set-name').textContent(), kit.name);
    const shownBefore = (await page.locator('[data-testid="order-set-line"]').allTextContents()).sort();
    assert.equal(shownBefore.length, memberCount);
    const expected = DAYS * dayPrice;
    await totalShown(page, expected, 'set-total');

    await saveOrder(page);
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).price_discount), expected);
    const saved = await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`);
    const lines = saved.results ?? saved;
    assert.equal(lines.length, memberCount);
    assert.ok(lines.every((line) => line.set === kit.id && line.set_group && line.set_group === lines[0].set_group), 'one set instance');

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    await page.locator('[data-testid="order-set-line"]').nth(memberCount - 1).waitFor();
    assert.equal(await page.getByTestId('order-set-name').textContent(), kit.name);
    assert.deepEqual((await page.locator('[data-testid="order-set-line"]').allTextContents()).sort(), shownBefore);
    await totalShown(page, expected, 'set-total-reopened');
  });
});
