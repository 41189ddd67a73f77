// The payment panel's discount rows on a demo order: a 10 % rule row added in the rows editor
// lowers the total at once (with the discount and the struck price in the breakdown), is kept
// by the service (which agrees on the total) across a reload, and taking it off restores the
// total.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { raiseDebtLimit } from './helpers/clientWarnings.mjs';
import { openDiscountRows, panelTotalIs, saveDiscountRows, shownAmount } from './helpers/discountRowsDialog.mjs';

const OPEN_STATUSES = [0, 1];

const listOf = (answer) => answer.results ?? answer;

describe('discount rows', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  let tokens;
  let rule;
  let order;

  before(async () => {
    tokens = await apiSignIn();
    await raiseDebtLimit(tokens);
    rule = await apiCall(tokens, 'POST', '/v1/crm/discounts/', { name: 'Скидка проверки 10', discount: '10', discount_type: 0, type: 0 });
    // An open demo order billed by duration, with a price and no discount rows yet.
    const orders = listOf(await apiCall(tokens, 'GET', '/v1/crm/requests/?page=1&pageSize=100'))
      .filter((candidate) => OPEN_STATUSES.includes(candidate.status) && Number(candidate.type) === 0 && !candidate.deleted && Number(candidate.price_discount) > 0)
      .sort((a, b) => b.id - a.id);
    for (const candidate of orders) {
      if (!listOf(await apiCall(tokens, 'GET', `/v1/crm/requests/discounts/?request=${candidate.id}`)).length) {
        order = candidate;
        break;
      }
    }
    assert.ok(order, 'the demo has an open order without discounts');
  });

  after(async () => {
    if (rule) await apiCall(tokens, 'DELETE', `/v1/crm/discounts/${rule.id}/`).catch(() => undefined);
  });

  it('adds a 10 % rule row: the total drops with the breakdown shown, stays after a reload, and comes back when removed', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/orders/${order.id}`);
    const panel = page.getByTestId('order-totals');
    const full = Number(order.price_discount);
    await panelTotalIs(page, full);
    assert.equal(await panel.getByTestId('payment-line-discount').count(), 0);

    await openDiscountRows(page);
    await page.getByTestId('discount-row-add').click();
    await page.getByTestId('discount-rows-dialog').getByTestId('discount-row-rule').click();
    await page.locator('.ant-select-item-option', { hasText: 'Скидка проверки 10 (10%)' }).click();
    const discounted = await shownAmount(page.getByTestId('discount-rows-preview'), 'preview-order-total');
    assert.ok(Math.abs(discounted - full * 0.9) <= 1, `the preview takes 10 % off ${full}: ${discounted}`);
    await saveDiscountRows(page);

    await panelTotalIs(page, discounted);
    assert.equal(await shownAmount(panel, 'order-total-before-discount'), full);
    assert.equal(await shownAmount(panel, 'payment-line-discount-amount'), full - discounted);
    assert.equal(await shownAmount(panel, 'payment-line-order_discount-amount'), full - discounted);
    assert.equal(await shownAmount(panel, 'payment-line-inventory_discount-amount'), 0);
    const rows = listOf(await apiCall(tokens, 'GET', `/v1/crm/requests/discounts/?request=${order.id}`));
    assert.deepEqual(rows.map((row) => [row.type, row.discount, row.destination]), [[0, rule.id, 0]]);
    const stored = await apiCall(tokens, 'GET', `/v1/crm/requests/${order.id}/`);
    assert.equal(Number(stored.price_discount), discounted, 'the service stores the total the panel shows');

    await page.reload();
    await panelTotalIs(page, discounted);
    await openDiscountRows(page);
    const dialog = page.getByTestId('discount-rows-dialog');
    assert.equal(await dialog.locator('[data-testid^="discount-row-saved-"]').count(), 1);
    assert.match(await dialog.getByTestId('discount-row-rule').textContent(), /Скидка проверки 10 \(10%\)/);
    await dialog.getByTestId('discount-row-remove').click();
    assert.equal(await shownAmount(dialog, 'preview-order-total'), full);
    await saveDiscountRows(page);

    await panelTotalIs(page, full);
    assert.equal(await panel.getByTestId('payment-line-discount').count(), 0);
    assert.equal(await panel.getByTestId('order-total-before-discount').count(), 0);
    assert.equal(listOf(await apiCall(tokens, 'GET', `/v1/crm/requests/discounts/?request=${order.id}`)).length, 0);
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${order.id}/`)).price_discount), full);
  });
});
