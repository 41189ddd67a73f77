import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

const CLIENT_RIGHTS = ['view_client', 'add_client', 'change_client', 'client'];

/** A staff member of the demo company whose role may work with clients only. */
async function createClientsUser() {
  const owner = await apiSignIn();
  const catalogue = await apiCall(owner, 'GET', '/v1/crm/permissions/');
  const ids = catalogue.flatMap((entry) => entry.permissions).filter((permission) => CLIENT_RIGHTS.includes(permission.codename)).map((p) => p.id);
  const role = await apiCall(owner, 'POST', '/v1/crm/permissions/groups/', { name: `Clients ${Date.now()}`, permissions: ids });
  const user = { email: `manager${Date.now()}@example.kz`, password: 'Manager-Pass-2024!' };
  await apiCall(owner, 'POST', '/v1/crm/users/', { ...user, first_name: 'Менеджер', phone: `+7702${String(Date.now()).slice(-7)}`, is_staff: true, group: role.id });
  return { user, owner };
}

/** A valid 1×1 picture for the identity-card scan. */
const ONE_PIXEL_PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

const uniqueDigits = (count) => String(Date.now()).slice(-count).padStart(count, '0');

async function clientsNamed(tokens, name) {
  const page = await apiCall(tokens, 'GET', `/v1/crm/clients/?name=${encodeURIComponent(name)}`);
  return page.results;
}

describe('clients', () => {
  const client = useClient(before, after);
  let owner;
  const phoneDigits = `701${uniqueDigits(7)}`;
  const name = `Айгерим Тест ${uniqueDigits(5)}`;

  before(async () => {
    const created = await createClientsUser();
    owner = created.owner;
    await signIn(client.page, client.site.origin, created.user);
  });

  it('an invalid phone shows a field error and nothing is saved', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/clients/add`);
    await page.getByTestId('client-name').fill(name);
    await page.locator('#client-phone').fill('+7 701 12');
    const error = page.locator('.ant-form-item-explain-error').filter({ hasText: 'Неверный номер телефона' });
    await error.waitFor();
    // Save stays pressable and says why nothing is saved.
    assert.equal(await page.getByTestId('client-save').isDisabled(), false);
    await page.getByTestId('client-save').click();
    await page.locator('#client-phone').press('Enter');
    await page.waitForTimeout(500);
    assert.equal(new URL(page.url()).pathname, '/clients/add');
    assert.equal(await page.getByTestId('client-name').inputValue(), name, 'what was typed stays');
    assert.deepEqual(await clientsNamed(owner, name), []);
  });

  it('a name over 255 characters is kept whole and refused with a message', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/clients/add`);
    const long = `${name} ${'я'.repeat(300)}`;
    await page.getByTestId('client-name').fill(long);
    await page.locator('#client-phone').fill(`+7 ${phoneDigits}`);
    await page.getByTestId('client-save').click();
    await page.locator('.ant-form-item-explain-error').filter({ hasText: '255' }).waitFor();
    assert.equal(await page.getByTestId('client-name').inputValue(), long, 'nothing is cut off');
    assert.equal(new URL(page.url()).pathname, '/clients/add');
    assert.deepEqual(await clientsNamed(owner, long), []);
  });

  it('creates a client with a phone and a document, finds them by the last four digits and opens the page', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/clients`);
    await page.getByTestId('clients-list').waitFor();
    await page.getByTestId('clients-add').click();
    await page.getByTestId('client-name').fill(name);
    await page.locator('#client-phone').fill(`+7${phoneDigits}`);
    await page.getByTestId('client-iin').fill('900305400123');
    await page.getByTestId('client-document-number').fill(`04${uniqueDigits(7)}`);
    const saved = page.waitForResponse((r) => r.url().includes('/v1/crm/clients/') && r.request().method() === 'POST');
    await page.getByTestId('client-save').click();
    assert.equal((await saved).status(), 201);
    await page.getByTestId('client-page-name').filter({ hasText: name }).waitFor();
    const [stored] = await clientsNamed(owner, name);
    assert.equal(stored.phone, `+7${phoneDigits}`);
    const passport = await apiCall(owner, 'GET', `/v1/crm/clients/${stored.id}/passport/individual/`);
    assert.equal(passport.iin, '900305400123');

    await page.goto(`${site.origin}/clients`);
    await page.getByTestId('clients-search').fill(phoneDigits.slice(-4));
    const row = page.getByTestId(`client-row-${stored.id}`);
    await row.waitFor();
    await row.click();
    await page.waitForURL(new RegExp(`/clients/${stored.id}/rents$`));
    await page.getByTestId('client-page-name').filter({ hasText: name }).waitFor();
    await page.getByTestId('client-page-phone').filter({ hasText: `+7${phoneDigits}` }).waitFor();
  });

  it("the service's refusal lands on its field and keeps what was typed", async () => {
    const { page, site } = client;
    const other = `Другой ${uniqueDigits(5)}`;
    await page.goto(`${site.origin}/clients/add`);
    await page.getByTestId('client-name').fill(other);
    await page.locator('#client-phone').fill(`+7${phoneDigits}`);
    await page.getByTestId('client-email').fill('other@example.kz');
    const refused = page.waitForResponse((r) => r.url().includes('/v1/crm/clients/') && r.request().method() === 'POST');
    await page.getByTestId('client-save').click();
    assert.equal((await refused).status(), 400);
    await page.locator('.ant-form-item-has-error #client-phone').waitFor();
    assert.equal(new URL(page.url()).pathname, '/clients/add');
    assert.equal(await page.getByTestId('client-name').inputValue(), other);
    assert.equal(await page.getByTestId('client-email').inputValue(), 'other@example.kz');
    assert.deepEqual(await clientsNamed(owner, other), []);
  });

  it('keeps a standing discount, and a failed scan leaves the form as it was', async () => {
    const { page, site } = client;
    const ruleName = `Постоянный ${uniqueDigits(5)}`;
    const rule = await apiCall(owner, 'POST', '/v1/crm/discounts/', { name: ruleName, discount: '7', discount_type: 0, type: 0 });
    const gone = await apiCall(owner, 'POST', '/v1/crm/discounts/', { name: `Снятая ${uniqueDigits(5)}`, discount: '3', discount_type: 0, type: 0 });
    await apiCall(owner, 'DELETE', `/v1/crm/discounts/${gone.id}/`);
    const regular = `Скидочный ${uniqueDigits(5)}`;

    await page.goto(`${site.origin}/clients/add`);
    await page.getByTestId('client-name').fill(regular);
    await page.locator('#client-phone').fill(`+7705${uniqueDigits(7)}`);
    await page.locator('#discount').click();
    const options = page.locator('.ant-select-dropdown:visible .ant-select-item-option');
    await options.filter({ hasText: `${ruleName} (7%)` }).click();
    assert.equal(await page.locator('.ant-select-dropdown:visible .ant-select-item-option', { hasText: gone.name }).count(), 0, 'a deleted rule is not offered');

    // This installation has no recognition service: the scan fails and nothing typed is lost.
    const card = path.join(os.tmpdir(), `card-${uniqueDigits(6)}.png`);
    await writeFile(card, Buffer.from(ONE_PIXEL_PNG, 'base64'));
    const recognised = page.waitForResponse((r) => r.url().includes('/v1/crm/converter/id-card/'));
    await page.getByTestId('client-scan').locator('input[type=file]').setInputFiles(card);
    assert.ok((await recognised).status() >= 400);
    await page.getByTestId('client-form-error').filter({ hasText: 'Ошибка обработки документа' }).waitFor();
    assert.equal(await page.getByTestId('client-name').inputValue(), regular);
    assert.equal(await page.getByTestId('client-iin').inputValue(), '');

    const saved = page.waitForResponse((r) => r.url().includes('/v1/crm/clients/') && r.request().method() === 'POST');
    await page.getByTestId('client-save').click();
    assert.equal((await saved).status(), 201);
    await page.getByTestId('client-page-name').filter({ hasText: regular }).waitFor();
    const [stored] = await clientsNamed(owner, regular);
    assert.equal(stored.discount, rule.id);

    await page.goto(`${site.origin}/clients/${stored.id}/edit`);
    await page.getByTestId('client-name').and(page.locator(`[value="${regular}"]`)).waitFor();
    await page.locator('.ant-form-item', { has: page.locator('#discount') }).locator('.ant-select-selection-item', { hasText: `${ruleName} (7%)` }).waitFor();
  });

  it("the bonus card's wallet buttons show the service's reason when passes are not set up", async () => {
    const { page, site } = client;
    const [withoutCard, withCard] = (await apiCall(owner, 'GET', '/v1/crm/clients/?pageSize=50')).results.filter((c) => !c.bonus);
    await apiCall(owner, 'POST', `/v1/crm/clients/${withCard.id}/bonuses/`, { amount: 100, type: 1 });
    const card = (await apiCall(owner, 'GET', `/v1/crm/clients/${withCard.id}/`)).bonus;
    assert.ok(card?.id, 'the first bonus opens a card');

    const toast = (text) => page.locator('.toast-error, .toast-info', { hasText: text });
    await page.goto(`${site.origin}/clients/${withCard.id}/bonuses`);
    // The pass file is asked for as a file: the refusal inside it still reaches the user.
    const apple = page.waitForResponse((r) => r.url().includes(`/wallet/bonuses/${card.id}/apple/`));
    await page.getByTestId('bonus-wallet-apple').click();
    assert.equal((await apple).status(), 409);
    await toast('Выпуск карт в кошелёк не настроен').first().waitFor();
    const google = page.waitForResponse((r) => r.url().includes(`/wallet/bonuses/${card.id}/google/`));
    await page.getByTestId('bonus-wallet-google').click();
    assert.equal((await google).status(), 409);
    await toast('Выпуск карт в кошелёк не настроен').nth(1).waitFor();

    await page.goto(`${site.origin}/clients/${withoutCard.id}/bonuses`);
    await page.getByTestId('bonus-wallet-apple').click();
    await toast('пока нет бонусной карты').waitFor();
  });

  it('imports a spreadsheet through the column mapping and shows the new client in the list', async () => {
    const { page, site } = client;
    const file = path.join(os.tmpdir(), `clients-${uniqueDigits(6)}.csv`);
    const imported = `Импорт ${uniqueDigits(5)}`;
    await writeFile(file, `ФИО,Телефон,Почта\n"${imported}",8 707 ${uniqueDigits(7)},import@example.kz\n`);
    await page.goto(`${site.origin}/clients`);
    await page.getByTestId('clients-import').click();
    await page.getByTestId('client-import').locator('input[type=file]').setInputFiles(file);
    for (const column of ['ФИО', 'Телефон', 'Почта']) {
      await page.locator('.ant-card-head-title', { hasText: new RegExp(`^${column}$`) }).click();
      await page.getByRole('button', { name: 'Добавить' }).last().click();
    }
    while ((await page.getByText('Все нужные колонки выбраны!').count()) === 0) {
      await page.getByRole('button', { name: 'Пропустить' }).click();
    }
    const sent = page.waitForRequest((r) => r.url().includes('/v1/crm/clients/import/individual/'));
    await page.getByTestId('import-send').click();
    const [row] = JSON.parse((await sent).postData()).data;
    assert.equal(row.name, imported);
    assert.equal(row.iin, '', 'a skipped field is sent empty');
    await page.getByTestId('client-import').waitFor({ state: 'detached' });
    const [stored] = await clientsNamed(owner, imported);
    assert.match(stored.phone, /^\+7707\d{7}$/);
    await page.getByTestId(`client-row-${stored.id}`).waitFor();
  });
});
