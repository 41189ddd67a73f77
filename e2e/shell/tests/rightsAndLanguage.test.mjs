import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { env } from '../../browser/lib/environment.mjs';

/** A staff member whose role may only look at orders. */
async function createOrdersOnlyUser() {
  const owner = await apiSignIn();
  const catalogue = await apiCall(owner, 'GET', '/v1/crm/permissions/');
  const viewOrders = catalogue.flatMap((entry) => entry.permissions).find((permission) => permission.codename === 'view_orderrequest');
  const role = await apiCall(owner, 'POST', '/v1/crm/permissions/groups/', { name: `Orders only ${Date.now()}`, permissions: [viewOrders.id] });
  const user = { email: `cashier${Date.now()}@example.kz`, password: 'Cashier-Pass-2024!' };
  await apiCall(owner, 'POST', '/v1/crm/users/', {
    ...user,
    first_name: 'Кассир',
    phone: `+7701${String(Date.now()).slice(-7)}`,
    is_staff: true,
    group: role.id,
  });
  return user;
}

describe('rights, language and formats', () => {
  const client = useClient(before, after);

  it('the owner sees the sections of the connected modules', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    for (const section of ['orders', 'clients', 'metrics', 'integrations']) await page.getByTestId(`menu-${section}`).waitFor();
  });

  it('a role without a right hides its section, and the service refuses it too', async () => {
    const { page, site } = client;
    const user = await createOrdersOnlyUser();
    await page.getByTestId('sign-out').click();
    await page.getByTestId('sign-in').waitFor();
    await signIn(page, site.origin, user);
    await page.getByTestId('menu-orders').waitFor();
    assert.equal(await page.getByTestId('menu-clients').count(), 0);
    assert.equal(await page.getByTestId('menu-metrics').count(), 0);
    const refused = await page.evaluate(() =>
      window.__TOVU_TEST__.api.patch('/v1/crm/settings/', { language: 'en' }, { params: { skip_error_handling: true } }).then(
        () => 200,
        (error) => error.response?.status,
      ),
    );
    assert.equal(refused, 403);
    const tokens = await apiSignIn(user);
    await assert.rejects(apiCall(tokens, 'POST', '/v1/crm/permissions/groups/', { name: 'Self-made', permissions: [] }), /403/);
    await page.getByTestId('sign-out').click();
    await page.getByTestId('sign-in').waitFor();
  });

  it('money is shown with plain spaces between thousands', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const formatted = await page.evaluate(() => [window.__TOVU_TEST__.formatMoney(12500), window.__TOVU_TEST__.formatMoney(1234567.891)]);
    assert.deepEqual(formatted, ['12 500 ₸', '1 234 568 ₸']);
  });

  it('the language page is reached from the account menu of a wide window', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/dashboard`);
    await page.getByTestId('account-menu').click();
    await page.getByRole('menuitem', { name: 'Язык интерфейса' }).click();
    await page.getByTestId('language-page').waitFor();
    assert.equal(new URL(page.url()).pathname, '/profile/language');
  });

  it('choosing English switches texts and month names, and is kept after a reload', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/profile/language`);
    await page.getByTestId('language-page').waitFor();
    const saved = page.waitForResponse((r) => r.url().includes('/v1/auth/profile/') && r.request().method() === 'PATCH');
    await page.getByTestId('language-en').click();
    assert.ok((await saved).ok());
    await page.getByTestId('language-page').filter({ hasText: 'Interface language' }).waitFor();
    await page.getByTestId('menu-orders').filter({ hasText: 'Rentals' }).waitFor();
    await page.waitForFunction(() => document.title === 'Profile');
    const month = await page.evaluate(() => window.__TOVU_TEST__.formatDate('2025-03-10T12:00:00Z', 'DD MMMM YYYY'));
    assert.equal(month, '10 March 2025');
    await page.reload();
    await page.getByTestId('language-page').filter({ hasText: 'Interface language' }).waitFor();

    await page.getByTestId('language-ru').click();
    await page.getByTestId('language-page').filter({ hasText: 'Язык интерфейса' }).waitFor();
    await page.waitForFunction(() => document.title === 'Профиль');
    assert.equal(await page.evaluate(() => window.__TOVU_TEST__.formatDate('2025-03-10T12:00:00Z', 'DD MMMM YYYY')), '10 марта 2025');
  });

  it('custom fields are reordered from the keyboard by their drag handles, and saved in that order', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/settings/custom-fields/client`);
    await page.getByTestId('custom-fields').waitFor();
    const labels = page.getByTestId('custom-field-row').locator('input.ant-input');
    for (const label of ['Первое', 'Второе']) {
      await page.getByRole('button', { name: 'Добавить поле' }).click();
      await labels.last().fill(label);
    }
    await page.getByTestId('custom-field-handle').last().focus();
    for (const key of ['Space', 'ArrowUp', 'Space']) {
      await page.keyboard.press(key);
      // The sensor measures the rows between key presses.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    }
    await page.waitForFunction(() => [...document.querySelectorAll('[data-testid="custom-field-row"] input.ant-input')].map((input) => input.value).join() === 'Второе,Первое');
    const saved = page.waitForResponse((r) => r.url().includes('/v1/crm/settings/custom_fields/') && r.request().method() === 'PATCH');
    await page.getByTestId('custom-fields-save').click();
    assert.ok((await saved).ok());
    const settings = await apiCall(await apiSignIn(), 'GET', '/v1/crm/settings/');
    assert.deepEqual(settings.custom_fields.client.map((field) => field.label), ['Второе', 'Первое']);
  });
});
