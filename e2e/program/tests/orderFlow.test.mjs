// A cashier's order inside the desktop program: a new order from the order list, a client, a
// period of three days and a unit of a product, priced by its daily tariff, saved, and reopened
// after the window has loaded again, showing what was saved.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { almatyMorning } from '../../orders/tests/helpers/orderMoments.mjs';
import { currentPath, go, inTab, openProgram, settle, signIn, sleep } from '../../lib/programSession.mjs';

const byTestId = (testId) => inTab(`[data-testid="${testId}"]`);
// The picker puts the test id on its input or on a wrapper around it.
const inputOf = (testId) => inTab(`input[data-testid="${testId}"], [data-testid="${testId}"] input`);
const digits = (text) => Number(String(text).replace(/[^\d]/g, ''));

/** Types a moment into a date-time picker and checks that the picker kept it. */
async function setMoment(page, testId, typed) {
  const input = inputOf(testId);
  let kept = '';
  for (let attempt = 0; attempt < 3 && kept !== typed; attempt++) {
    await page.click(input, { count: 3 });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    await page.type(input, typed);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await sleep(200);
    kept = await page.$eval(input, (el) => el.value);
  }
  assert.equal(kept, typed, `${testId} keeps the typed moment`);
}

const totalShown = (page, want) =>
  page.waitForFunction((selector, value) => Number(document.querySelector(selector)?.textContent.replace(/[^\d]/g, '')) === value,
    { timeout: 20000 }, byTestId('order-total'), want)
    .catch(async (error) => {
      const shown = await page.$eval(byTestId('order-total'), (el) => el.textContent).catch(() => 'nothing');
      throw new Error(`total ${want} expected, ${shown} shown: ${error.message}`);
    });

describe('an order in the desktop program', { timeout: 300000 }, () => {
  const start = almatyMorning(75);
  const end = almatyMorning(78);
  let program;
  let tokens;
  let unit;
  let dailyPrice;
  let customer;

  before(async () => {
    tokens = await apiSignIn();
    // A unit of a demo product with a daily tariff at the first rental point (where new orders
    // are taken), in a period far from the demo bookings; a client no demo client resembles.
    const product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=PavoTube')).results[0];
    assert.ok(product, 'demo product "Nanlite PavoTube II 15C"');
    const listed = await apiCall(tokens, 'GET', `/v1/crm/groups/${product.id}/inventories/?pageSize=100`);
    const free = (listed.results ?? listed).filter((candidate) => !candidate.state);
    const firstPoint = Math.min(...free.map((candidate) => candidate.rental_point));
    unit = free.filter((candidate) => candidate.rental_point === firstPoint).sort((a, b) => b.unique_id.localeCompare(a.unique_id))[0];
    const tariffs = (await apiCall(tokens, 'GET', `/v1/crm/tarifs/?inventory_group=${product.id}`)).results;
    const periods = await apiCall(tokens, 'GET', '/v1/crm/time_periods/');
    const daily = (periods.results ?? periods).find((period) => Number(period.time) === 86400);
    dailyPrice = Number(tariffs.find((tariff) => tariff.time_period === daily.id).price);
    customer = await apiCall(tokens, 'POST', '/v1/crm/clients/', { name: 'Программный Заказчик', phone: `+7701${String(Date.now()).slice(-7)}` });
    program = await openProgram();
    await signIn(program.page);
  });
  after(() => program?.kill());

  it('is created with a client, a unit and a period, saved, and reopened the same', async () => {
    const { page } = program;
    // Each step names itself in a failure, with a picture of the window when TOVU_E2E_SHOTS is set.
    const step = async (what, action) => {
      try {
        return await action();
      } catch (error) {
        if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/program-order.png` }).catch(() => {});
        throw new Error(`${what}: ${error.message}`);
      }
    };
    const orderId = await step('a new order from the order list', async () => {
      await go(page, '/orders/all');
      await page.waitForSelector(byTestId('order-create'), { visible: true });
      await page.click(byTestId('order-create'));
      await page.waitForSelector(byTestId('order-screen'), { visible: true });
      await page.waitForFunction(() => /^\/orders\/\d+$/.test(window.__TOVU_TABS__.getSnapshot().tabs
        .find((tab) => tab.id === window.__TOVU_TABS__.getSnapshot().activeId).router.state.location.pathname));
      return Number((await currentPath(page)).split('/').pop());
    });

    await step('the client', async () => {
      await page.click(byTestId('order-client-picker'));
      await page.keyboard.type('Программный');
      await page.locator('.ant-select-item-option ::-p-text(Программный Заказчик)').click();
      await page.waitForSelector(byTestId('order-client-name'), { visible: true });
    });

    await step('the period', async () => {
      await setMoment(page, 'order-rent-start', start.typed);
      await setMoment(page, 'order-rent-end', end.typed);
    });

    await step('the unit', async () => {
      await page.click(byTestId('order-add-unit'));
      await page.waitForSelector('[data-testid="unit-picker"]', { visible: true });
      await page.type('input[data-testid="unit-picker-search"], [data-testid="unit-picker-search"] input', unit.unique_id);
      // The list answers each keystroke: click once it shows the narrowed rows only.
      await page.waitForFunction((uniqueId) => {
        const rows = [...document.querySelectorAll('[data-testid="unit-picker"] tbody tr.ant-table-row')];
        return !document.querySelector('[data-testid="unit-picker"] .ant-spin-spinning')
          && rows.length > 0 && rows.every((row) => row.textContent.includes(uniqueId));
      }, {}, unit.unique_id);
      await page.locator(`[data-testid="unit-add-${unit.id}"]`).click();
      await page.waitForFunction((selector, uniqueId) => [...document.querySelectorAll(selector)].some((line) => line.textContent.includes(uniqueId)),
        {}, byTestId('order-line'), unit.unique_id);
      // The added unit leaves the list and takes the focus with it, so the dialog is closed by its button.
      await page.click('.ant-modal-wrap .ant-modal-close');
      await page.waitForSelector('[data-testid="unit-picker"]', { hidden: true });
    });

    const expected = 3 * dailyPrice;
    await step('the total before saving', () => totalShown(page, expected));
    await step('the save', async () => {
      await page.click(byTestId('order-save'));
      await page.waitForFunction((saveButton, unsaved) => !document.querySelector(unsaved) && !document.querySelector(saveButton)?.classList.contains('ant-btn-loading'),
        { timeout: 20000 }, byTestId('order-save'), byTestId('order-unsaved'));
    });
    const saved = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    assert.equal(Number(saved.price_discount), expected);
    assert.equal(Date.parse(saved.rent_start), Date.parse(start.iso));
    assert.equal(Date.parse(saved.rent_end), Date.parse(end.iso));
    assert.equal(typeof saved.client === 'object' ? saved.client?.id : saved.client, customer.id);

    // Reopened after the window loads again: everything comes back from the service.
    await step('the reopened order', async () => {
      await page.reload();
      await page.waitForSelector(inTab('[data-testid="home"]'), { visible: true, timeout: 45000 });
      await go(page, `/orders/${orderId}`);
      await page.waitForSelector(byTestId('order-screen'), { visible: true });
      await page.waitForSelector(byTestId('order-line'), { visible: true });
      await settle(page);
    });
    const lines = await page.$$eval(byTestId('order-line'), (found) => found.map((line) => line.textContent));
    assert.equal(lines.length, 1, lines.join(' | '));
    assert.ok(lines[0].includes(unit.unique_id), lines[0]);
    assert.equal(await page.$eval(byTestId('order-client-name'), (el) => el.textContent.trim()), 'Программный Заказчик');
    assert.equal(await page.$eval(inputOf('order-rent-start'), (el) => el.value), start.typed);
    assert.equal(await page.$eval(inputOf('order-rent-end'), (el) => el.value), end.typed);
    assert.equal(digits(await page.$eval(byTestId('order-total'), (el) => el.textContent)), expected);
  });
});
