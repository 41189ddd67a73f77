// A quantity of a demo product on a new order: the service proposes its lines, the groups
// block shows the product with its count and the editor prices them; the saved order reopens
// with the same count, and minus deletes its last line.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { addGroupByPicker, groupCountShown, groupEntry } from './helpers/orderGroups.mjs';
import { openNewOrder, saveOrder } from './helpers/newOrder.mjs';
import { almatyMorning, setMoment, totalShown } from './helpers/orderMoments.mjs';

const DAYS = 2;

describe('products on an order', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  // Far from the demo bookings and from the other order suites' periods.
  const start = almatyMorning(100);
  const end = almatyMorning(100 + DAYS);
  let tokens;
  let product;
  let dayPrice;

  before(async () => {
    tokens = await apiSignIn();
    product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=LGT-SL60')).results[0];
    assert.ok(product, 'demo product "Godox SL60W"');
    // The tariff the service proposes for a new order (no default period): the product's daily one.
    const [proposal] = await apiCall(tokens, 'POST', '/v1/crm/requests/groups/', { group: product.id, count: 1, start_at: start.iso, end_at: end.iso });
    assert.equal(proposal.tarif_duration, '1 00:00:00');
    dayPrice = Number(proposal.tarif_price);
    assert.ok(dayPrice > 0);
  });

  const savedLines = async (orderId) => {
    const lines = await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`);
    return (lines.results ?? lines).filter((line) => line.inventory_group === product.id && line.exchange == null);
  };

  it('adds 2 of a product, prices and saves them, and minus leaves 1 after reopening', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const orderId = await openNewOrder(page, site.origin);
    await setMoment(page, 'order-rent-start', start.typed);
    await setMoment(page, 'order-rent-end', end.typed);

    // The picker counts the product's units free in the order's period at its rental point, as the service does.
    const point = (await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).rental_point;
    const period = `start_at=${encodeURIComponent(start.iso)}&end_at=${encodeURIComponent(end.iso)}`;
    const listed = await apiCall(tokens, 'GET', `/v1/crm/groups/?search=${encodeURIComponent(product.unique_id)}&rental_point=${point}&${period}`);
    const free = listed.results.find((group) => group.id === product.id).inventories_free;
    assert.ok(free >= 2, `free units of ${product.name}: ${free}`);
    await addGroupByPicker(page, product, 2, free);
    const entry = groupEntry(page, product.id);
    assert.equal(await entry.getByTestId('order-group-name').textContent(), product.name);
    await totalShown(page, 2 * DAYS * dayPrice, 'groups-total');

    await saveOrder(page);
    assert.equal((await savedLines(orderId)).length, 2);
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).price_discount), 2 * DAYS * dayPrice);

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    await groupCountShown(page, product.id, 2);
    // The product's record is read for the reopened order: its name, not its id.
    assert.equal(await entry.getByTestId('order-group-name').textContent(), product.name);

    // The last line is saved: minus asks before it deletes it, as deleting a line does.
    await entry.getByTestId('order-group-minus').click();
    await page.locator('.ant-popover:visible .ant-btn-primary').click();
    await groupCountShown(page, product.id, 1);
    assert.equal((await savedLines(orderId)).length, 1);
    await totalShown(page, DAYS * dayPrice, 'groups-minus-total');
    await saveOrder(page);
    assert.equal((await savedLines(orderId)).length, 1);

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    await groupCountShown(page, product.id, 1);
    await totalShown(page, DAYS * dayPrice, 'groups-reopened-total');
  });

  it('keeps the totals and Save in view while the order scrolls', async () => {
    const { page } = client;
    await page.setViewportSize({ width: 1280, height: 420 });
    await page.getByTestId('order-screen').waitFor();
    const scrolled = await page.evaluate(() => {
      // The nearest part of the page that scrolls the order.
      let box = document.querySelector('[data-testid="order-screen"]').parentElement;
      while (box && box.scrollHeight <= box.clientHeight + 1) box = box.parentElement;
      box ??= document.scrollingElement;
      box.scrollTop = box.scrollHeight;
      return box.scrollTop;
    });
    assert.ok(scrolled > 0, 'the order is taller than the window');
    await page.waitForFunction(() => {
      const save = document.querySelector('[data-testid="order-save"]').getBoundingClientRect();
      return save.top >= 0 && save.bottom <= window.innerHeight;
    }, null, { timeout: 5000 });
  });
});
