// A new order from the order list to a saved, reopened order; a clash with another order's
// booking is shown, refused on save, and saved anyway on request; an agent's share follows the
// total until it is paid, a tariff replacement splits a line and shows what it was, and a
// service line needs its worker before the order saves.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { saveOrder, saveEnded } from './helpers/newOrder.mjs';
import { almatyMorning, setMoment } from './helpers/orderMoments.mjs';

/** Reads until `accept` takes the value (the service may still be writing), and returns the last value read. */
async function eventually(read, accept, tries = 50) {
  let value = await read();
  for (let attempt = 1; attempt < tries && !accept(value); attempt++) {
    await new Promise((resolve) => setTimeout(resolve, 200));
    value = await read();
  }
  return value;
}

const amount = (text) => Number(text.replace(/[^\d.,-]/g, '').replace(',', '.'));

async function addUnit(page, unit) {
  await page.getByTestId('order-add-unit').click();
  const search = page.getByTestId('unit-picker-search').locator('xpath=descendant-or-self::input').first();
  await search.fill(unit.unique_id);
  await page.getByTestId(`unit-add-${unit.id}`).click().catch(async (error) => {
    if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/unit-${unit.id}.png` });
    throw error;
  });
  await page.locator('[data-testid="order-line"]', { hasText: unit.unique_id }).waitFor();
  await page.locator('.ant-modal-wrap:visible .ant-modal-close').click();
  await page.getByTestId('unit-picker').waitFor({ state: 'detached' });
}

describe('orders', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  const start = almatyMorning(60);
  const end = almatyMorning(63);
  let tokens;
  let units;
  let dailyPrice;
  let demoClient = null;

  before(async () => {
    tokens = await apiSignIn();
    // Three units of one product with a daily tariff at the owner's first rental point (where
    // new orders are taken), free in a period far from the demo bookings.
    const product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=PavoTube')).results[0];
    assert.ok(product, 'demo product "Nanlite PavoTube II 15C"');
    const listed = await apiCall(tokens, 'GET', `/v1/crm/groups/${product.id}/inventories/?pageSize=100`);
    const all = (listed.results ?? listed).filter((unit) => !unit.state);
    const firstPoint = Math.min(...all.map((unit) => unit.rental_point));
    units = all.filter((unit) => unit.rental_point === firstPoint).sort((a, b) => a.unique_id.localeCompare(b.unique_id)).slice(0, 3);
    assert.equal(units.length, 3);
    const tariffs = (await apiCall(tokens, 'GET', `/v1/crm/tarifs/?inventory_group=${product.id}`)).results;
    const periods = await apiCall(tokens, 'GET', '/v1/crm/time_periods/');
    const daily = (periods.results ?? periods).find((period) => Number(period.time) === 86400);
    dailyPrice = Number(tariffs.find((tariff) => tariff.time_period === daily.id).price);
    // The clients resource may not be part of this build: the order then goes without a client.
    demoClient = await apiCall(tokens, 'POST', '/v1/crm/clients/', { name: 'Тестовый Заказчик', phone: `+7701${String(Date.now()).slice(-7)}` }).catch(() => null);
  });

  it('a new order with a client and two units for three days is priced by the tariff, saved and reopened the same', async (t) => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/orders/all`);
    await page.getByTestId('order-create').click();
    await page.waitForURL(/\/orders\/\d+$/);
    const orderId = Number(new URL(page.url()).pathname.split('/').pop());
    await page.getByTestId('order-screen').waitFor();

    if (demoClient) {
      await page.getByTestId('order-client-picker').click();
      // A name no demo client has, so exactly one option matches.
      await page.keyboard.type('Тестовый');
      await page.locator('.ant-select-item-option', { hasText: 'Тестовый Заказчик' }).click();
      await page.getByTestId('order-client-name').waitFor();
    } else {
      t.diagnostic('no clients resource in this build: the order is saved without a client');
    }

    await setMoment(page, 'order-rent-start', start.typed);
    await setMoment(page, 'order-rent-end', end.typed);
    await addUnit(page, units[0]);
    await addUnit(page, units[1]);

    // The editor prices the lines itself before anything is saved, and the service agrees.
    const expected = 2 * 3 * dailyPrice;
    const totalIs = (want) =>
      page
        .waitForFunction((value) => Number(document.querySelector('[data-testid="order-total"]')?.textContent.replace(/[^\d]/g, '')) === value, want)
        .catch(async (error) => {
          if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/total.png` });
          throw error;
        });
    await totalIs(expected);
    await saveOrder(page);
    await totalIs(expected);
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).price_discount), expected);

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    await page.locator('[data-testid="order-line"]').nth(1).waitFor();
    const lines = await page.locator('[data-testid="order-line"]').allTextContents();
    assert.equal(lines.length, 2);
    for (const unit of units.slice(0, 2)) assert.ok(lines.some((text) => text.includes(unit.unique_id)), `${unit.unique_id} in ${lines}`);
    assert.equal(amount(await page.getByTestId('order-total').textContent()), expected);

    const saved = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    assert.equal(Date.parse(saved.rent_start), Date.parse(start.iso));
    assert.equal(Date.parse(saved.rent_end), Date.parse(end.iso));
    if (demoClient) assert.equal(typeof saved.client === 'object' ? saved.client?.id : saved.client, demoClient.id);
  });

  it('a unit another order holds in the period is marked, refused on save, and saved with "Save anyway"', async () => {
    const { page } = client;
    const orderId = Number(new URL(page.url()).pathname.split('/').pop());
    const rentalPoint = (await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).rental_point;
    const other = await apiCall(tokens, 'POST', '/v1/crm/requests/', { rental_point: rentalPoint, rent_start: start.iso, rent_end: end.iso });
    await apiCall(tokens, 'POST', '/v1/crm/requests/inventories/bulk_create/', {
      request: other.id,
      force: false,
      inventories: [{ request: other.id, inventory: units[2].id, inventory_group: units[2].group, tarif_price: '0', tarif_duration: '1 00:00:00', start_at: start.iso, end_at: end.iso }],
    });

    // The picker offers only units free in the order's period: the booked unit is not listed.
    await page.getByTestId('order-add-unit').click();
    const search = page.getByTestId('unit-picker-search').locator('xpath=descendant-or-self::input').first();
    await search.fill(units[2].unique_id);
    await page.waitForFunction(() => !document.querySelector('[data-testid="unit-picker"] .ant-spin-spinning') && !!document.querySelector('[data-testid="unit-picker"] .ant-empty'));
    assert.equal(await page.getByTestId(`unit-add-${units[2].id}`).count(), 0);
    await page.locator('.ant-modal-wrap:visible .ant-modal-close').click();
    await page.getByTestId('unit-picker').waitFor({ state: 'detached' });

    // A scanned code still adds it, and the clash is marked.
    const scanner = page.getByTestId('order-barcode').locator('xpath=descendant-or-self::input').first();
    await scanner.fill(units[2].unique_id);
    await scanner.press('Enter');
    await page.locator('[data-testid="order-line"]', { hasText: units[2].unique_id }).waitFor();
    await page.locator('[data-testid="order-line-clash"]', { hasText: String(other.id) }).waitFor();

    await page.getByTestId('order-save').click();
    await page.getByTestId('order-clash-force').waitFor();
    await page.getByTestId('order-clash-force').click();
    await saveEnded(page);

    await page.reload();
    await page.locator('[data-testid="order-line"]').nth(2).waitFor();
    const lines = await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`);
    const ids = (lines.results ?? lines).map((line) => (typeof line.inventory === 'object' ? line.inventory?.id : line.inventory));
    assert.deepEqual(ids.sort(), units.map((unit) => unit.id).sort());
  });

  it('an agent created on the order takes 10 % of the total and follows it; a replaced tariff leaves its history; the paid share locks', async () => {
    const { page } = client;
    const orderId = Number(new URL(page.url()).pathname.split('/').pop());
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { order_agent: true });
    await page.reload();
    await page.getByTestId('order-agent').waitFor();
    const total = async () => amount(await page.getByTestId('order-total').textContent());
    const shareOf = async () => (await apiCall(tokens, 'GET', `/v1/crm/requests/referrals/?request=${orderId}`)).results[0];
    const AMOUNT_INPUT = 'input[data-testid="order-agent-amount"], [data-testid="order-agent-amount"] input';
    const amountShown = (want) =>
      page
        .waitForFunction(([selector, value]) => Number(document.querySelector(selector)?.value.replace(/[^\d.]/g, '')) === value, [AMOUNT_INPUT, want])
        .catch(async (error) => {
          if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/agent.png` });
          const shown = await page.locator(AMOUNT_INPUT).inputValue().catch(() => 'no input');
          throw new Error(`agent amount ${want} expected, ${shown} shown: ${error.message}`);
        });

    // A new agent from the block's list; the share is saved at once with the default amount.
    await page.getByTestId('order-agent-select').click();
    await page.getByTestId('order-agent-add').click();
    await page.getByTestId('agent-create-name').fill('Агент Тестовый');
    await page.getByTestId('agent-create-save').click();
    const before = await total();
    await amountShown(Math.round(before / 10));
    assert.equal(Number((await shareOf()).amount), Math.round(before / 10));

    // Removing a line lowers the total: the unpaid share follows, and the save writes it.
    const lastRow = page.locator('tr', { has: page.locator('[data-testid="order-line"]', { hasText: units[2].unique_id }) });
    await lastRow.getByText('✕').click();
    await page.locator('.ant-popconfirm:visible .ant-btn-primary').click();
    await saveOrder(page);
    const lowered = await total();
    assert.ok(lowered < before, `${lowered} < ${before}`);
    await amountShown(Math.round(lowered / 10));
    const followed = await eventually(shareOf, (share) => Number(share.amount) === Math.round(lowered / 10));
    assert.equal(Number(followed.amount), Math.round(lowered / 10));

    // The first unit's tariff is replaced: its line is split and the old part is shown under the live one.
    const firstRow = page.locator('tr', { has: page.locator('[data-testid="order-line"]', { hasText: units[0].unique_id }) });
    await firstRow.getByTestId('order-line-actions').click();
    await page.locator('[data-testid="order-line-replace-tarif"]:visible').click();
    await firstRow.getByTestId('order-line-was-latest').waitFor();
    const lines = await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`);
    const ofFirst = (lines.results ?? lines).filter((line) => (typeof line.inventory === 'object' ? line.inventory?.id : line.inventory) === units[0].id);
    assert.equal(ofFirst.length, 2);
    const replaced = ofFirst.find((line) => line.exchange);
    assert.equal(replaced.exchange, ofFirst.find((line) => !line.exchange).id);
    assert.equal(await page.locator('[data-testid="order-line"]').count(), 2, 'the replaced part is no line of its own');

    // Paying the agent: the panel shows the paid amount and the block no longer changes.
    const owed = Number((await shareOf()).amount);
    await page.getByTestId('order-agent-pay').click();
    await page.getByTestId('order-agent-pay-confirm').click();
    await page.getByTestId('order-agent-paid-amount').waitFor();
    const paid = await shareOf();
    assert.deepEqual([paid.status, Number(paid.paid_amount)], [0, owed]);
    assert.ok(await page.locator('[data-testid="order-agent-select"].ant-select-disabled, [data-testid="order-agent"] .ant-select-disabled').count());
    assert.ok(await page.locator(AMOUNT_INPUT).isDisabled());
  });

  it('a saved service line is shown, refused on save without a worker, and saved with one', async () => {
    const { page } = client;
    const orderId = Number(new URL(page.url()).pathname.split('/').pop());
    const order = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    const line = await apiCall(tokens, 'POST', '/v1/crm/requests/services/', {
      request: orderId, service: 1, tarif_price: '3000', tarif_duration: '', one_time_payment: true, start_at: order.rent_start, end_at: order.rent_end,
    });
    await page.reload();
    await page.getByTestId('order-service').waitFor();
    await page.getByTestId('order-save').click();
    await page.locator('.ant-select-status-error[data-testid="order-service-worker"], [data-testid="order-service-worker"].ant-select-status-error').waitFor();
    assert.equal((await apiCall(tokens, 'GET', `/v1/crm/requests/services/${line.id}/`)).worker, null);

    await page.getByTestId('order-service-worker').click();
    await page.locator('.ant-select-dropdown:visible .ant-select-item-option').first().click();
    await page.getByTestId('order-save').click();
    // The unsaved mark also hides while the save runs: wait for the service to hold the worker.
    const saved = await eventually(() => apiCall(tokens, 'GET', `/v1/crm/requests/services/${line.id}/`), (value) => Number.isInteger(value.worker));
    assert.ok(Number.isInteger(saved.worker), `worker ${saved.worker}`);
  });
});
