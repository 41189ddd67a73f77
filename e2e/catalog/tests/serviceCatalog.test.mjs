// A service created through the service form with a one-time and a daily tariff shows both in
// the service list; saving it again unchanged writes no tariff.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

describe('service catalogue', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  const name = `Тестовая услуга ${Date.now().toString(36)}`;
  let tokens;
  let serviceId;

  before(async () => {
    tokens = await apiSignIn();
    await apiCall(tokens, 'PATCH', '/v1/crm/settings/', { feature_service: true });
  });

  it('the form creates the service with slug null, then its tariffs in order; the one-time one without a period', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/services/add`);
    await page.getByTestId('service-form').waitFor();
    await page.getByTestId('service-name-input').fill(name);
    const first = page.getByTestId('service-tariff-row').nth(0);
    await first.getByTestId('service-tariff-price').fill('2500');
    await first.getByTestId('service-tariff-one-time').click();
    assert.equal(await first.getByTestId('period-picker').count(), 0, 'a one-time row has no period');
    await page.getByTestId('service-tariff-add').click();
    const second = page.getByTestId('service-tariff-row').nth(1);
    await second.getByTestId('service-tariff-name').fill('Сутки');
    await second.getByTestId('service-tariff-price').fill('4000');
    await second.getByTestId('period-picker').click();
    await page.locator('.ant-select-dropdown:visible .ant-select-item-option', { hasText: 'Сутки' }).first().click();

    const posted = page.waitForResponse((response) => response.url().endsWith('/v1/crm/services/') && response.request().method() === 'POST');
    await page.getByTestId('service-save').click();
    const answer = await posted;
    // The form leaves after saving, so the answer's body may be gone: the service is read back by its name.
    assert.equal(answer.status(), 201);
    const body = answer.request().postDataJSON();
    assert.deepEqual([body.name, body.slug, body.type], [name, null, 1]);
    await page.getByTestId('service-form').waitFor({ state: 'detached' });
    const found = (await apiCall(tokens, 'GET', `/v1/crm/services/?search=${encodeURIComponent(name)}`)).results;
    assert.equal(found.length, 1);
    serviceId = found[0].id;
    const saved = await apiCall(tokens, 'GET', `/v1/crm/services/${serviceId}/`);
    assert.deepEqual(
      saved.tarifs.map((tariff) => [tariff.name, Number(tariff.price), tariff.one_time_payment, tariff.duriation === null, tariff.order]),
      [['1', 2500, true, true, 1], ['Сутки', 4000, false, false, 2]],
    );
  });

  it('the list shows the tariffs as one-time and "<period> (period)" with their prices; an unchanged save writes no tariff', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/catalog/services`);
    await page.getByTestId('service-list').waitFor();
    await page.getByTestId('service-search').locator('xpath=descendant-or-self::input').first().fill(name);
    const row = page.locator('tr', { has: page.locator('[data-testid="service-name"]', { hasText: name }) });
    await row.waitFor();
    await page.waitForFunction((wanted) => document.querySelectorAll('[data-testid="service-name"]').length === 1 && document.querySelector('[data-testid="service-name"]').textContent === wanted, name);
    const tariffs = (await row.getByTestId('service-tariff').allTextContents()).map((text) => text.replace(/\s/g, ' '));
    assert.equal(tariffs.length, 2);
    assert.match(tariffs[0], /^разово: 2[\s ]?500/);
    assert.match(tariffs[1], /^Сутки \(период\): 4[\s ]?000/);

    await row.getByTestId('service-name').click();
    await page.waitForURL(new RegExp(`/services/${serviceId}/edit`));
    await page.getByTestId('service-tariff-row').nth(1).waitFor();
    const tariffWrites = [];
    page.on('request', (request) => {
      if (request.url().includes(`/v1/crm/services/${serviceId}/tarifs/`) && request.method() !== 'OPTIONS') tariffWrites.push(request.method());
    });
    const patched = page.waitForResponse((response) => response.url().endsWith(`/v1/crm/services/${serviceId}/`) && response.request().method() === 'PATCH');
    await page.getByTestId('service-save').click();
    assert.equal((await patched).status(), 200);
    await page.getByTestId('service-form').waitFor({ state: 'detached' });
    assert.deepEqual(tariffWrites, []);
  });
});
