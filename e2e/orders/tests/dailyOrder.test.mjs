// A daily order (the demo's, on a 5/2 pattern): its days off show in the payment calendar,
// making a working day a day off lowers the total the editor shows, and the mark is kept.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { raiseDebtLimit } from './helpers/clientWarnings.mjs';

const DAY_TYPE = 1;
const amount = (text) => Number(String(text).replace(/[^\d.,-]/g, '').replace(',', '.'));
const almatyToday = () => new Date(Date.now() + 5 * 3600000).toISOString().slice(0, 10);

async function scheduleRows(tokens, orderId) {
  const answer = await apiCall(tokens, 'GET', `/v1/crm/requests/schedules/?request=${orderId}&page_size=1000`);
  return (answer.results ?? answer).filter((row) => row.request_penalty == null);
}

/** Moves the calendar to the month of `date`. */
async function showMonth(page, date) {
  const month = date.slice(0, 7);
  for (let step = 0; step < 24; step++) {
    const shown = await page.getByTestId('schedule-month').getAttribute('data-month');
    if (shown === month) return;
    await page.getByTestId(shown < month ? 'schedule-next-month' : 'schedule-prev-month').click();
  }
  assert.fail(`the calendar never showed ${month}`);
}

describe('daily orders', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  let tokens;
  let order;

  before(async () => {
    tokens = await apiSignIn();
    await raiseDebtLimit(tokens);
    const listed = await apiCall(tokens, 'GET', '/v1/crm/requests/?page=1&pageSize=100');
    order = (listed.results ?? listed).find((candidate) => Number(candidate.type) === DAY_TYPE && !candidate.deleted);
    assert.ok(order, 'the demo seeds a daily order');
  });

  it('shows the days off of the pattern, and a working day made a day off lowers the total and stays so', async () => {
    const { page, site } = client;
    const weekday = await apiCall(tokens, 'GET', `/v1/crm/requests/${order.id}/weekday/`);
    assert.deepEqual([weekday.work_days, weekday.rest_days, weekday.rest_weekdays], [5, 2, [5, 6]]);
    const rows = await scheduleRows(tokens, order.id);
    const dayOff = rows.find((row) => row.weekend);
    const today = almatyToday();
    const working = rows.find((row) => !row.weekend && row.date > today && Number(row.amount_transaction) === 0);
    assert.ok(dayOff && working, `the schedule has a day off and a future working day: ${JSON.stringify(rows.map((row) => [row.date, row.weekend]))}`);

    await signIn(page, site.origin);
    await page.goto(`${site.origin}/orders/${order.id}`);
    await page.getByTestId('payment-calendar').waitFor();
    assert.equal((await page.getByTestId('pattern-badge').textContent()).trim(), '5/2');
    await showMonth(page, dayOff.date);
    assert.equal(await page.getByTestId(`schedule-day-${dayOff.date}`).getAttribute('data-state'), 'weekend');

    await page.waitForFunction(() => /\d/.test(document.querySelector('[data-testid="order-total"]')?.textContent ?? ''));
    const before = amount(await page.getByTestId('order-total').textContent());
    await showMonth(page, working.date);
    const cell = page.getByTestId(`schedule-day-${working.date}`);
    assert.notEqual(await cell.getAttribute('data-state'), 'weekend');
    await cell.click();
    await page.getByTestId('schedule-toggle-day').click();
    await page.getByTestId('schedule-toggle-confirm').click();
    await page.waitForFunction((date) => document.querySelector(`[data-testid="schedule-day-${date}"]`)?.getAttribute('data-state') === 'weekend', working.date);
    await page.waitForFunction((was) => {
      const text = document.querySelector('[data-testid="order-total"]')?.textContent ?? '';
      return Number(text.replace(/[^\d.,-]/g, '').replace(',', '.')) < was;
    }, before);
    const lowered = amount(await page.getByTestId('order-total').textContent());

    const marked = (await scheduleRows(tokens, order.id)).find((row) => row.date === working.date);
    assert.equal(marked.weekend, true);
    // The service prices the order the same way.
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${order.id}/`)).price_discount), lowered);

    await page.reload();
    await page.getByTestId('payment-calendar').waitFor();
    await showMonth(page, working.date);
    await page.waitForFunction((date) => document.querySelector(`[data-testid="schedule-day-${date}"]`)?.getAttribute('data-state') === 'weekend', working.date);
    await page.waitForFunction((want) => {
      const text = document.querySelector('[data-testid="order-total"]')?.textContent ?? '';
      return Number(text.replace(/[^\d.,-]/g, '').replace(',', '.')) === want;
    }, lowered);
  });

  it('the period calculator turns working days into an end that skips the days off', async () => {
    const { page } = client;
    const endInput = page.getByTestId('order-rent-end').locator('xpath=descendant-or-self::input').first();
    const endBefore = await endInput.inputValue();
    await page.getByTestId('order-duration').click();
    await page.getByTestId('period-calculator').waitFor();
    const total = page.getByTestId('period-calculator-total').locator('xpath=descendant-or-self::input').first();
    const work = page.getByTestId('period-calculator-work').locator('xpath=descendant-or-self::input').first();
    // Five more working days than now: the total grows by them and by the days off between.
    const workNow = Number(await work.inputValue());
    const totalNow = Number(await total.inputValue());
    await work.fill(String(workNow + 5));
    const grown = ([was, off]) => {
      const read = (id) => Number(document.querySelector(`[data-testid="${id}"] input, input[data-testid="${id}"]`)?.value);
      const [all, working] = [read('period-calculator-total'), read('period-calculator-work')];
      return working === was + 5 && all >= was + 5 + off;
    };
    await page.waitForFunction(grown, [workNow, totalNow - workNow]).catch(async (error) => {
      if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/period-calculator-failed.png` });
      throw new Error(`${totalNow} total / ${workNow} working days before; now ${await total.inputValue()} / ${await work.inputValue()}: ${error.message}`);
    });
    if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/period-calculator.png` });
    await page.getByTestId('period-calculator-apply').click();
    await page.getByTestId('period-calculator').waitFor({ state: 'detached' });
    assert.notEqual(await endInput.inputValue(), endBefore);
    await page.getByTestId('order-unsaved').waitFor();
  });
});
