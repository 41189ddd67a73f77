// A rental run from request to return inside the desktop program: reserved, issued with an
// inspection of the unit and a photo, a held money deposit received, partly charged toward the
// rent and the rest given back once, returned with an inspection, and completed; the order's
// history lists each step.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { almatyMorning } from '../../orders/tests/helpers/orderMoments.mjs';
import { go, inTab, openProgram, signIn, sleep } from '../../lib/programSession.mjs';

const byTestId = (testId) => inTab(`[data-testid="${testId}"]`);
// Dialogs are drawn above the tabs, outside them.
const inDialog = (testId) => `.ant-modal-wrap:not([style*="display: none"]) [data-testid="${testId}"]`;
// An input a test id names, on the input itself or on a wrapper around it.
const dialogInput = (testId) => {
  const wrap = '.ant-modal-wrap:not([style*="display: none"])';
  return `${wrap} [data-testid="${testId}"] input, ${wrap} input[data-testid="${testId}"]`;
};
const CONFIRM = '.ant-modal-confirm .ant-modal-confirm-btns .ant-btn-primary';
const OPEN_OPTION = '.ant-select-dropdown:not(.ant-select-dropdown-hidden) .ant-select-item-option';

// The smallest PNG: one transparent pixel.
const PIXEL = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');

/** Reads until `accept` takes the value (the service may still be writing); fails with the last value read. */
async function eventually(what, read, accept, tries = 60) {
  let value = await read();
  for (let attempt = 1; attempt < tries && !accept(value); attempt++) {
    await sleep(250);
    value = await read();
  }
  assert.ok(accept(value), `${what}: ${JSON.stringify(value).slice(0, 400)}`);
  return value;
}

describe('a rental from request to return in the desktop program', { timeout: 300000 }, () => {
  const start = almatyMorning(0);
  const end = almatyMorning(2);
  let program;
  let tokens;
  let orderId;
  let rent;
  const photo = join(mkdtempSync(join(tmpdir(), 'tovu-loop-')), 'unit.png');

  before(async () => {
    writeFileSync(photo, PIXEL);
    tokens = await apiSignIn();
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', {
      reservation: true, order_deposit: true,
      feature_inventorization_before: true, feature_inventorization_after: true,
      feature_inventorization_media: true, feature_inventorization_media_desktop: true,
    });
    // A unit of a demo product at its first rental point on the daily tariff, for a period that
    // began this morning (an issue hands the unit out from now on), free of other bookings.
    const product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=PavoTube')).results[0];
    assert.ok(product, 'demo product "Nanlite PavoTube II 15C"');
    const listed = await apiCall(tokens, 'GET', `/v1/crm/groups/${product.id}/inventories/?pageSize=100`);
    const free = (listed.results ?? listed).filter((unit) => !unit.state);
    const point = Math.min(...free.map((unit) => unit.rental_point));
    const tariffs = (await apiCall(tokens, 'GET', `/v1/crm/tarifs/?inventory_group=${product.id}`)).results;
    const periods = await apiCall(tokens, 'GET', '/v1/crm/time_periods/');
    const daily = (periods.results ?? periods).find((period) => Number(period.time) === 86400);
    const tariff = tariffs.find((candidate) => candidate.time_period === daily.id);
    const customer = await apiCall(tokens, 'POST', '/v1/crm/clients/', { name: 'Цикл Аренды', phone: `+7702${String(Date.now()).slice(-7)}` });
    const order = await apiCall(tokens, 'POST', '/v1/crm/requests/', { rental_point: point, client: customer.id, rent_start: start.iso, rent_end: end.iso });
    orderId = order.id;
    let booked = false;
    for (const unit of free.filter((candidate) => candidate.rental_point === point)) {
      // A unit booked elsewhere in the period is refused (a clash): the next one is tried.
      booked = await apiCall(tokens, 'POST', '/v1/crm/requests/inventories/bulk_create/', {
        request: orderId, force: false,
        inventories: [{ request: orderId, inventory: unit.id, inventory_group: product.id, type: 0, tarif: tariff.id, tarif_price: tariff.price,
          tarif_duration: '1 00:00:00', start_at: start.iso, end_at: end.iso }],
      }).then(() => true, () => false);
      if (booked) break;
    }
    assert.ok(booked, 'a unit free for the period');
    rent = Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).price_discount);
    assert.ok(rent > 0, 'the order is priced');
    program = await openProgram();
    await signIn(program.page);
  });
  after(() => program?.kill());

  it('is reserved, issued and returned with inspections, its deposit received and given back once', async () => {
    const { page } = program;
    const order = () => apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`);
    const deposits = async () => {
      const listed = await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/deposits/`);
      return listed.results ?? listed;
    };
    const step = async (what, action) => {
      try {
        return await action();
      } catch (error) {
        if (process.env.TOVU_E2E_SHOTS) await page.screenshot({ path: `${process.env.TOVU_E2E_SHOTS}/rental-loop.png` }).catch(() => {});
        throw new Error(`${what}: ${error.message}`);
      }
    };
    /** Presses a dialog's button once the dialog has finished opening, and waits until it closes. */
    const press = async (button) => {
      await page.waitForSelector(button, { visible: true });
      await sleep(500);
      await page.click(button);
      await page.waitForSelector(button, { hidden: true, timeout: 30000 });
    };
    /** Ticks every line in the selection dialog and goes on. */
    const selectAll = async () => {
      await page.waitForSelector(inDialog('action-selection-dialog'), { visible: true });
      await sleep(500);
      await page.click(inDialog('action-selection-all'));
      await page.waitForSelector('[data-testid="action-selection-submit"]:not([disabled])');
      await press('[data-testid="action-selection-submit"]');
    };
    /** Gives every unit the first condition and the mileage, adds a photo when asked, and confirms. */
    const inspect = async (withPhoto, mileage) => {
      await page.waitForSelector(inDialog('inspection-form'), { visible: true });
      await sleep(500);
      await page.click(`${inDialog('inspection-state-all')} .ant-select-selector`);
      await page.waitForSelector(OPEN_OPTION, { visible: true });
      await page.click(OPEN_OPTION);
      // With the maintenance module each unit's mileage is asked for.
      const distance = await page.$(dialogInput('inspection-mileage'));
      if (distance) await distance.type(mileage);
      if (withPhoto) {
        const input = await page.waitForSelector(`${inDialog('inspection-line')} input[type="file"]`);
        await input.uploadFile(photo);
        await page.waitForSelector(`${inDialog('inspection-line')} .ant-upload-list-item`);
      }
      await page.waitForSelector(`${inDialog('inspection-confirm')}:not([disabled])`);
      await press(inDialog('inspection-confirm'));
    };

    await step('the order opens with its actions', async () => {
      await go(page, `/orders/${orderId}`);
      await page.waitForSelector(byTestId('order-action-reserve'), { visible: true });
    });

    await step('reserve', async () => {
      await page.click(byTestId('order-action-reserve'));
      await press(CONFIRM);
      await eventually('reserved', order, (o) => o.status === 1);
    });

    await step('issue with an inspection and a photo', async () => {
      await page.waitForSelector(byTestId('order-action-issue'), { visible: true });
      await page.click(byTestId('order-action-issue'));
      await selectAll();
      await inspect(true, '1200');
      await eventually('in rent', order, (o) => o.status === 2);
    });

    const held = (rent + 1000).toFixed(2);
    await step('a held money deposit received at once', async () => {
      await page.waitForSelector(byTestId('deposit-add'), { visible: true });
      await page.click(byTestId('deposit-add'));
      await page.waitForSelector(inDialog('deposit-form'), { visible: true });
      await sleep(500);
      await page.type(dialogInput('deposit-amount'), held);
      await page.waitForSelector(`${inDialog('deposit-create')}:not([disabled])`);
      await page.click(inDialog('deposit-create'));
      await eventually('deposit received', deposits, (list) => list.length === 1 && Number(list[0].amount_in) === Number(held));
    });

    await step('the rent paid from the deposit', async () => {
      await page.waitForSelector(byTestId('deposit-pay-from'), { visible: true });
      await page.click(byTestId('deposit-pay-from'));
      await page.waitForSelector(inDialog('deposit-charge'), { visible: true });
      await sleep(500);
      const amount = dialogInput('deposit-charge-amount');
      await page.click(amount, { count: 3 });
      await page.keyboard.press('Backspace');
      await page.type(amount, rent.toFixed(2));
      await page.waitForSelector('[data-testid="deposit-charge-submit"]:not([disabled])');
      await page.click('[data-testid="deposit-charge-submit"]');
      await eventually('rent paid', order, (o) => Number(o.paid_amount) === rent);
    });

    await step('the rest of the deposit given back', async () => {
      await page.waitForFunction((selector) => document.querySelectorAll(selector).length === 1, {}, byTestId('deposit-row'));
      await page.click(byTestId('deposit-row'));
      await page.waitForSelector(inDialog('deposit-return'), { visible: true });
      await sleep(500);
      await page.click(inDialog('deposit-return'));
      await press('[data-testid="deposit-return-confirm"]');
      await eventually('deposit returned', deposits, (list) => Number(list[0].amount_returned) === 1000 && Number(list[0].amount_held) === 0);
    });

    await step('return with an inspection', async () => {
      await page.waitForSelector(byTestId('order-action-receive'), { visible: true });
      await page.click(byTestId('order-action-receive'));
      await selectAll();
      await inspect(false, '1350');
      await eventually('completed', order, (o) => o.status === 4);
    });

    // What the service kept: the steps, both inspections (the first with its photo), the
    // deposit's money in once and out once.
    const steps = (await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/action/`));
    const types = (steps.results ?? steps).map((entry) => entry.type);
    for (const type of [0, 1, 2]) assert.ok(types.includes(type), `history has action ${type}: ${types}`);
    const checks = await apiCall(tokens, 'GET', `/v1/crm/inventorizations/?request=${orderId}`);
    const rows = checks.results ?? checks;
    assert.equal(rows.length, 2, 'an inspection at issue and at return');
    assert.ok(rows.some((row) => (row.images ?? []).length === 1), `the issue's inspection keeps its photo: ${JSON.stringify(rows.map((row) => row.images))}`);
    const [deposit] = await deposits();
    assert.equal(Number(deposit.amount_charged), rent);
    assert.equal(Number(deposit.amount_returned), 1000);
    assert.equal(deposit.status, 2, 'the deposit is returned');

    await step('the history on the screen lists each step', async () => {
      await page.waitForFunction((selector) => document.querySelectorAll(selector).length >= 3, { timeout: 20000 }, byTestId('order-history-entry'));
    });
  });
});
