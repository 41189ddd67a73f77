// Days and moments inside the real desktop program (Chromium 102 on Debian's ICU 72): the build
// label, an order's period, the schedule's period and a picker's grid show real dates on the
// service's clock (UTC+5), and the product list fills.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launchHost } from '../../host/launchHost.mjs';
import { env } from '../../browser/lib/environment.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

const OFFSET_MS = 300 * 60000;
const two = (n) => String(n).padStart(2, '0');

/** A moment on the service's clock in the given pattern (DD, MM, YYYY, HH, mm only). */
function onServiceClock(at, pattern) {
  const local = new Date(new Date(at).getTime() + OFFSET_MS);
  return pattern
    .replace('DD', two(local.getUTCDate()))
    .replace('MM', two(local.getUTCMonth() + 1))
    .replace('YYYY', String(local.getUTCFullYear()))
    .replace('HH', two(local.getUTCHours()))
    .replace('mm', two(local.getUTCMinutes()));
}

// The pickers put the test id on their inputs themselves (a range picker on its wrapper).
const inputSelector = (testId) => `[data-testid="${testId}"] input, input[data-testid="${testId}"]`;
const inputValues = (page, testId) => page.$$eval(inputSelector(testId), (inputs) => inputs.map((input) => input.value));

/** Waits until some input of the picker shows `want`. */
async function pickerShows(page, testId, want, timeoutMs = 30000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const shown = await inputValues(page, testId).catch(() => []);
    if (shown.includes(want)) return;
    if (Date.now() > deadline) throw new Error(`${testId}: ${want} expected, shown ${JSON.stringify(shown)}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

describe('dates in the desktop program', { timeout: 240000 }, () => {
  let host;
  let order;

  before(async () => {
    const tokens = await apiSignIn();
    const orders = await apiCall(tokens, 'GET', '/v1/crm/requests/?pageSize=20');
    order = (orders.results ?? orders).find((candidate) => candidate.rent_start && candidate.rent_end && candidate.client);
    assert.ok(order, 'a demo order with a period');
    host = await launchHost({ args: ['--api-url', env.apiUrl] });
    const { page } = host;
    await page.waitForSelector('#username', { timeout: 30000 });
    await page.type('#username', env.demo.email);
    await page.type('#password', env.demo.password);
    await page.click('[data-testid="sign-in-submit"]');
    await page.waitForSelector('[data-testid="tab-bar"]', { timeout: 30000 });
  });
  after(() => host?.kill());

  const noInvalidDate = async () => assert.doesNotMatch(await host.page.evaluate(() => document.body.innerText), /Invalid Date/);

  it('is really the desktop engine', async () => {
    assert.match(await host.page.evaluate(() => navigator.userAgent), /Chrome\/102\./);
  });

  it('shows the build moment on the service clock', async () => {
    const label = await host.page.waitForSelector('.build-label');
    assert.match(await label.evaluate((node) => node.textContent), /^build: \d{2}-\d{2}-\d{4}T\d{2}:\d{2}\+05:00$/);
  });

  it("shows an order's period", async () => {
    const { page } = host;
    assert.equal((await host.runSecond([`tovu://orders/${order.id}/`])).code, 0);
    const start = onServiceClock(order.rent_start, 'DD-MM-YYYY HH:mm');
    const end = onServiceClock(order.rent_end, 'DD-MM-YYYY HH:mm');
    await pickerShows(page, 'order-rent-start', start);
    await pickerShows(page, 'order-rent-end', end, 1000);
    await noInvalidDate();
    // The card's client phone in international form, as the list shows it.
    const phone = await page.waitForSelector('[data-testid="order-client-phone"]', { timeout: 10000 });
    assert.match(await phone.evaluate((node) => node.textContent), /^\+\d{1,3} \d/);
  });

  it("shows the client's rent time as a length", async () => {
    const { page } = host;
    const clientId = typeof order.client === 'object' ? order.client.id : order.client;
    assert.equal((await host.runSecond([`tovu://clients/${clientId}/`])).code, 0);
    const total = await page.waitForSelector('[data-testid="client-total-time"]', { timeout: 30000 });
    const text = await total.evaluate((node) => node.textContent);
    assert.doesNotMatch(text, /\d{2}:\d{2}:\d{2}/);
    assert.match(text, /^· \d+ \S+/);
  });

  it("shows the schedule's period and a picker's grid of days", async () => {
    const { page } = host;
    assert.equal((await host.runSecond(['tovu://catalog/schedule/'])).code, 0);
    const now = Date.now();
    const first = onServiceClock(now, '01.MM.YYYY');
    await pickerShows(page, 'schedule-range', first);
    await page.evaluate((selector) => {
      const input = [...document.querySelectorAll(selector)].find((candidate) => candidate.offsetParent !== null);
      input?.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
      input?.click();
    }, inputSelector('schedule-range'));
    const today = onServiceClock(now, 'YYYY-MM-DD');
    await page.waitForSelector(`.ant-picker-dropdown .ant-picker-cell[title="${today}"]`, { timeout: 10000 });
    const grid = await page.$eval('.ant-picker-dropdown', (node) => node.innerText);
    assert.doesNotMatch(grid, /Invalid/);
    await page.keyboard.press('Escape');
    await noInvalidDate();
  });

  it('fills the product list', async () => {
    const { page } = host;
    assert.equal((await host.runSecond(['tovu://catalog/groups/'])).code, 0);
    await page.waitForSelector('[data-testid="group-name"]', { timeout: 30000 });
    await noInvalidDate();
  });
});
