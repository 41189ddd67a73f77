// Services and shop goods on an order: a one-time service and a per-day service are added from
// the service picker with their own tariffs, the editor prices them (the one-time price once,
// the daily one per day), goods are added by quantity at their piece price, and the saved order
// reopens with the same total.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { saveOrder } from './helpers/newOrder.mjs';
import { almatyMorning, setMoment, totalShown } from './helpers/orderMoments.mjs';
import { addUnitByPicker } from './helpers/unitPicker.mjs';

const DAYS = 2;
const DAY_SECONDS = 86400;
const rows = (answer) => answer.results ?? answer;

/** A service of the catalogue whose tariff passes `accept`; made through the API when the demo data has none. */
async function serviceWith(tokens, accept, make) {
  const services = rows(await apiCall(tokens, 'GET', '/v1/crm/services/?pageSize=100'));
  for (const service of services) {
    const tariff = (service.tarifs ?? []).find(accept);
    if (tariff) return { service, tariff };
  }
  const service = await apiCall(tokens, 'POST', '/v1/crm/services/', { name: make.name, slug: null, type: 1 });
  const tariff = await apiCall(tokens, 'POST', `/v1/crm/services/${service.id}/tarifs/`, { ...make.tariff, service: service.id, order: 1 });
  return { service, tariff };
}

/** Waits until no select list is open (a closing one would take the next click). */
const dropdownsClosed = (page) => page.waitForFunction(() => !document.querySelector('.ant-select-dropdown:not(.ant-select-dropdown-hidden)'));

describe('services on an order', { timeout: 240000 }, () => {
  const client = useClient(before, after);
  // Far from the demo bookings and from the other order suites' periods.
  const start = almatyMorning(100);
  const end = almatyMorning(100 + DAYS);
  let tokens;
  let unit;
  let unitDayPrice;
  let once;
  let daily;
  let good;

  before(async () => {
    tokens = await apiSignIn();
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { order_service: true, feature_service: true, rent_product_types: ['group', 'inventory', 'sale'] });
    const product = (await apiCall(tokens, 'GET', '/v1/crm/groups/?search=PavoTube')).results[0];
    assert.ok(product, 'demo product "Nanlite PavoTube II 15C"');
    const units = rows(await apiCall(tokens, 'GET', `/v1/crm/groups/${product.id}/inventories/?pageSize=100`)).filter((candidate) => !candidate.state);
    const firstPoint = Math.min(...units.map((candidate) => candidate.rental_point));
    unit = units.filter((candidate) => candidate.rental_point === firstPoint).sort((a, b) => b.unique_id.localeCompare(a.unique_id))[0];
    const periods = rows(await apiCall(tokens, 'GET', '/v1/crm/time_periods/'));
    const day = periods.find((period) => Number(period.time) === DAY_SECONDS);
    const tariffs = (await apiCall(tokens, 'GET', `/v1/crm/tarifs/?inventory_group=${product.id}`)).results;
    unitDayPrice = Number(tariffs.find((tariff) => tariff.time_period === day.id).price);
    once = await serviceWith(tokens, (tariff) => tariff.one_time_payment && Number(tariff.price) > 0, {
      name: 'Доставка (тест)', tariff: { name: 'Разово', price: '2500', duriation: null, one_time_payment: true },
    });
    daily = await serviceWith(tokens, (tariff) => !tariff.one_time_payment && Number(tariff.duriation_time) === DAY_SECONDS && Number(tariff.price) > 0, {
      name: 'Инструктор (тест)', tariff: { name: 'Сутки', price: '4000', duriation: day.id, one_time_payment: false },
    });
    const category = rows(await apiCall(tokens, 'GET', '/v1/crm/categories/'))[0];
    good = await apiCall(tokens, 'POST', '/v1/crm/groups/', {
      name: 'Вода питьевая (тест)', type: 1, category: category?.id ?? null, unique_id: `SALE-${Date.now()}`, tarif_form: [{ name: 'Штука', price: '300', time_period: null }],
    });
  });

  /** Adds a service from the picker and gives its new row the tariff and the first worker. */
  async function addService(page, { service, tariff }) {
    await page.getByTestId('order-add-service').click();
    await page.getByTestId('service-picker-search').locator('xpath=descendant-or-self::input').first().fill(service.name);
    await page.getByTestId(`service-pick-${service.id}`).click();
    await page.getByTestId('service-picker').waitFor({ state: 'detached' });
    const row = page.locator('tr', { has: page.locator('[data-testid="order-service"]', { hasText: service.name }) }).last();
    await row.getByTestId('order-service-tariff').click();
    await page.locator('.ant-select-dropdown:visible .ant-select-item-option', { hasText: tariff.name }).first().click();
    await dropdownsClosed(page);
    await row.getByTestId('order-service-worker').click();
    await page.locator('.ant-select-dropdown:visible .ant-select-item-option').first().click();
    await dropdownsClosed(page);
  }

  it('a one-time and a daily service are priced once and per day, goods per piece, saved, and reopened with the same total', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/orders/all`);
    await page.getByTestId('order-create').click();
    await page.waitForURL(/\/orders\/\d+$/);
    const orderId = Number(new URL(page.url()).pathname.split('/').pop());
    await page.getByTestId('order-screen').waitFor();
    await setMoment(page, 'order-rent-start', start.typed);
    await setMoment(page, 'order-rent-end', end.typed);
    await addUnitByPicker(page, unit);
    const rent = DAYS * unitDayPrice;
    await totalShown(page, rent, 'services-rent');

    await addService(page, once);
    await totalShown(page, rent + Number(once.tariff.price), 'services-once');
    await addService(page, daily);
    let expected = rent + Number(once.tariff.price) + DAYS * Number(daily.tariff.price);
    await totalShown(page, expected, 'services-both');

    // Two pieces of a good for sale, each at the piece price and counted once.
    await page.getByTestId('order-add-good').click();
    await page.getByTestId('sales-picker-search').locator('xpath=descendant-or-self::input').first().fill(good.name);
    const count = page.getByTestId(`sale-count-${good.id}`).locator('xpath=descendant-or-self::input').first();
    await count.fill('2');
    await page.getByTestId(`sale-add-${good.id}`).click();
    await page.locator('[data-testid="order-good"]').nth(1).waitFor();
    expected += 2 * 300;
    await totalShown(page, expected, 'services-goods');

    await saveOrder(page);
    const goods = rows(await apiCall(tokens, 'GET', `/v1/crm/requests/inventories/?request=${orderId}`)).filter((line) => line.type === 1);
    assert.deepEqual(goods.map((line) => [line.inventory_group, Number(line.tarif_price)]), [[good.id, 300], [good.id, 300]]);
    const lines = rows(await apiCall(tokens, 'GET', `/v1/crm/requests/services/?request=${orderId}`));
    assert.deepEqual(
      lines.map((line) => [line.service, line.tarif, !!line.one_time_payment]).sort((a, b) => a[0] - b[0]),
      [[once.service.id, once.tariff.id, true], [daily.service.id, daily.tariff.id, false]].sort((a, b) => a[0] - b[0]),
    );
    assert.equal(Number((await apiCall(tokens, 'GET', `/v1/crm/requests/${orderId}/`)).price_discount), expected);

    await page.reload();
    await page.getByTestId('order-screen').waitFor();
    await page.locator('[data-testid="order-service"]').nth(1).waitFor();
    await page.locator('[data-testid="order-good"]').nth(1).waitFor();
    await totalShown(page, expected, 'services-reopened');
  });
});
