// A default period re-tariffs the order's lines by the service's answer; a flexible order keeps
// a line's own end through a save and a reopen; a two-way delivery service line takes both
// addresses and a period of its own.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { raiseDebtLimit } from './helpers/clientWarnings.mjs';
import { saveOrder } from './helpers/newOrder.mjs';
import { almatyMorning, setMoment } from './helpers/orderMoments.mjs';

const DAY_MS = 86400000;

/** Picks an option of an antd select by its text. */
async function choose(page, testId, text) {
  await page.getByTestId(testId).click();
  await page.locator('.ant-select-dropdown:visible .ant-select-item-option', { hasText: text }).first().click();
}

/** The values shown by the date pickers of a test id (antd may put the id on the input itself). */
const pickerValues = (page, testId) =>
  page.locator(`[data-testid="${testId}"] input, input[data-testid="${testId}"]`).evaluateAll((inputs) => inputs.map((input) => input.value));

async function waitForPickers(page, testId, accept, what) {
  for (let attempt = 0; attempt < 100; attempt++) {
    if (accept(await pickerValues(page, testId))) return;
    await page.waitForTimeout(200);
  }
  assert.fail(`${what}: ${testId} shows ${(await pickerValues(page, testId)).join(', ')}`);
}

const linesOf = async (tokens, orderId) => {
  const lines = await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`);
  return (lines.results ?? lines).sort((a, b) => a.id - b.id);
};

describe('order line periods', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  // Far from the demo bookings and from the other order tests.
  const start = almatyMorning(120);
  const end = almatyMorning(123);
  let tokens;
  let orderId;
  let daily;
  let weekly;

  before(async () => {
    tokens = await apiSignIn();
    await raiseDebtLimit(tokens);
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { order_period: true, order_flex: true });
    const product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=Godox')).results[0];
    assert.ok(product, 'demo product "Godox SL60W"');
    const periods = (await apiCall(tokens, 'GET', '/v1/crm/time_periods/')).results;
    const tariffs = (await apiCall(tokens, 'GET', `/v1/crm/tarifs/?inventory_group=${product.id}`)).results;
    const periodOf = (seconds) => periods.find((period) => Number(period.time) === seconds);
    daily = tariffs.find((tariff) => tariff.time_period === periodOf(86400).id);
    weekly = { ...tariffs.find((tariff) => tariff.time_period === periodOf(7 * 86400).id), period: periodOf(7 * 86400) };
    assert.ok(daily && weekly.id, 'the product has a daily and a weekly tariff');
    const listed = await apiCall(tokens, 'GET', `/v1/crm/groups/${product.id}/inventories/?pageSize=100`);
    const units = (listed.results ?? listed).filter((unit) => !unit.state);
    const point = units[0].rental_point;
    const two = units.filter((unit) => unit.rental_point === point).slice(0, 2);
    assert.equal(two.length, 2);
    // A demo order with two saved lines on the daily tariff.
    const order = await apiCall(tokens, 'POST', '/v1/crm/requests/', { rental_point: point, rent_start: start.iso, rent_end: end.iso });
    orderId = order.id;
    await apiCall(tokens, 'POST', '/v1/crm/requests/inventories/bulk_create/', {
      request: orderId,
      force: false,
      inventories: two.map((unit) => ({
        request: orderId, inventory: unit.id, inventory_group: product.id, type: 0, tarif: daily.id, tarif_price: daily.price,
        tarif_duration: '1 00:00:00', start_at: start.iso, end_at: end.iso,
      })),
    });
  });

  it('a default period ends the order on a whole period and the lines take the service\'s tariff for it', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/orders/${orderId}`);
    await page.getByTestId('order-screen').waitFor();
    await page.locator('[data-testid="order-line-tariff"] .ant-select-selection-item', { hasText: daily.name }).first().waitFor();

    await choose(page, 'order-default-period', weekly.period.name);
    // Three days on a weekly period: the end moves to a week after the start.
    const weekOn = almatyMorning(127);
    await waitForPickers(page, 'order-rent-end', (values) => values[0] === weekOn.typed, `the end moves to ${weekOn.typed}`);
    await page.waitForFunction(
      (name) => [...document.querySelectorAll('[data-testid="order-line-tariff"] .ant-select-selection-item')].every((item) => item.textContent.includes(name)),
      weekly.name,
    );
    await saveOrder(page);

    const lines = await linesOf(tokens, orderId);
    assert.deepEqual(lines.map((line) => [line.tarif, Number(line.tarif_price), line.tarif_duration]), lines.map(() => [weekly.id, Number(weekly.price), '7 00:00:00']));
    assert.deepEqual(lines.map((line) => Date.parse(line.end_at)), lines.map(() => Date.parse(weekOn.iso)));
    const order = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    assert.equal(order.default_tarif_period, weekly.period.id);
    assert.equal(Date.parse(order.rent_end), Date.parse(start.iso) + 7 * DAY_MS);
  });

  it('a flexible order keeps a line\'s own end through a save and a reopen', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/orders/${orderId}`);
    await page.getByTestId('order-screen').waitFor();
    await page.getByTestId('order-rental-type-flex').click();
    // Every line now offers its own period; the first one ends two days after the start.
    await page.getByTestId('order-line-period').nth(1).waitFor();
    const ownEnd = almatyMorning(122);
    await setMoment(page, 'order-line-period-end', ownEnd.typed);
    await saveOrder(page);

    const lines = await linesOf(tokens, orderId);
    assert.deepEqual(lines.map((line) => Date.parse(line.end_at)).sort(), [Date.parse(ownEnd.iso), Date.parse(start.iso) + 7 * DAY_MS]);

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    const selected = page.locator('[data-testid="order-rental-type"] .ant-segmented-item-selected');
    await selected.getByTestId('order-rental-type-flex').waitFor();
    await waitForPickers(page, 'order-line-period-end', (values) => values.includes(ownEnd.typed), `a line shows its own end ${ownEnd.typed}`);
  });

  it('a two-way delivery service line takes both addresses and its own end, kept through a save', async () => {
    const { page, site } = client;
    const types = (await apiCall(tokens, 'GET', '/v1/crm/constants/')).SERVICE_TYPE;
    const service = await apiCall(tokens, 'POST', '/v1/crm/services/', { name: 'Доставка и возврат (тест)', type: types.find((type) => type.code === 'two_way').id });
    const order = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    const worker = (await apiCall(tokens, 'GET', '/v1/crm/users/')).results[0].id;
    const line = await apiCall(tokens, 'POST', '/v1/crm/requests/services/', {
      request: orderId, service: service.id, tarif_price: '2000', tarif_duration: '', start_at: order.rent_start, end_at: order.rent_end, worker,
    });
    await page.goto(`${site.origin}/orders/${orderId}`);
    await page.getByTestId('order-screen').waitFor();
    const row = page.locator('tr', { has: page.locator('[data-testid="order-service"]', { hasText: service.name }) });
    await row.getByTestId('order-service-delivery_address').fill('ул. Абая, 1');
    await row.getByTestId('order-service-back_delivery_address').fill('пр. Достык, 5');
    const serviceEnd = almatyMorning(121);
    await setMoment(page, 'order-service-period-end', serviceEnd.typed);
    await saveOrder(page);

    const saved = await apiCall(tokens, 'GET', `/v1/crm/requests/services/${line.id}/`);
    assert.deepEqual(saved.extra, { delivery_address: 'ул. Абая, 1', back_delivery_address: 'пр. Достык, 5' });
    assert.equal(Date.parse(saved.end_at), Date.parse(serviceEnd.iso));
    assert.equal(Date.parse(saved.start_at), Date.parse(order.rent_start));
  });
});
