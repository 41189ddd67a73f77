import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../lib/browserSession.mjs';
import { env } from '../lib/environment.mjs';
import { apiSignIn, mailedCode } from '../lib/serviceApi.mjs';

const email = `new.owner.${Date.now()}@example.kz`;
const firstPassword = 'first-pass-123';
const secondPassword = 'second-pass-456';

describe('registration, recovery, demo request and invitations', () => {
  const client = useClient(before, after);

  it('registers a company with an e-mail code and sets it up', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/auth/register`);
    await page.getByRole('button', { name: 'Начать бесплатно с почтой' }).click();
    await page.getByTestId('register-email').waitFor();
    const send = page.getByTestId('send-code');
    await page.locator('#email').fill(email);
    await page.locator('#phone').fill('7011234567');
    await page.locator('#password').fill(firstPassword);
    assert.equal(await send.isDisabled(), true, 'no code before consent');
    await page.locator('#checked').check();
    const started = Date.now() - 1000;
    await send.click();
    await page.getByTestId('register-code').waitFor();
    const code = await mailedCode(email, 'register_code', { after: started });

    await page.locator('.code-entry-box').first().click();
    await page.keyboard.type(code === '000000' ? '111111' : '000000');
    await page.locator('.code-entry-message', { hasText: 'Неверный код' }).waitFor();
    await page.keyboard.type(code);

    await page.getByTestId('company-setup').waitFor();
    await page.getByTestId('company-setup').locator('input').fill('Камеры на прокат');
    await page.getByRole('button', { name: 'Сохранить' }).click();
    await page.getByTestId('home-tenant').filter({ hasText: 'Камеры на прокат' }).waitFor();
    const phone = await page.evaluate(async () => (await window.__TOVU_TEST__.api.get('/v1/auth/profile/')).data.phone);
    assert.equal(phone, '+77011234567');
  });

  it('recovers the password with a code and signs in with the new one', async () => {
    const { page, site } = client;
    await page.getByTestId('sign-out').click();
    await page.getByTestId('sign-in').waitFor();
    await page.locator('#username').fill(email);
    await page.getByRole('button', { name: 'Забыли пароль?' }).click();
    await page.getByTestId('reset-password').waitFor();
    assert.equal(await page.locator('#email').inputValue(), email, 'the typed e-mail is handed over');
    const started = Date.now() - 1000;
    await page.getByRole('button', { name: 'Отправить код' }).click();
    await page.getByTestId('reset-confirm').waitFor();
    const code = await mailedCode(email, 'password_reset', { after: started });
    await page.locator('.code-entry-box').first().click();
    await page.keyboard.type(code);
    await page.getByTestId('reset-new-password').waitFor();
    await page.locator('#password').fill(secondPassword);
    await page.locator('#repeat_password').fill('not-the-same-1');
    await page.locator('#password').click();
    await page.locator('.ant-form-item-explain-error', { hasText: 'Пароли не совпадают' }).waitFor();
    await page.locator('#repeat_password').fill(secondPassword);
    await page.getByRole('button', { name: 'Сохранить пароль' }).click();
    await page.getByTestId('sign-in').waitFor();
    await signIn(page, site.origin, { email, password: secondPassword });
  });

  it('the recovery steps opened directly return to the first step', async () => {
    const { page, site } = client;
    await page.getByTestId('sign-out').click();
    await page.getByTestId('sign-in').waitFor();
    for (const step of ['confirm-email', 'new-password']) {
      await page.goto(`${site.origin}/auth/reset-password/${step}`);
      await page.getByTestId('reset-password').waitFor();
      assert.equal(new URL(page.url()).pathname, '/auth/reset-password');
    }
  });

  it('sends a demo request', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/auth`);
    await page.getByRole('button', { name: 'Запросить живую демонстрацию' }).click();
    const form = page.getByTestId('demo-request');
    await form.locator('#full_name').fill('Айгерим Садыкова');
    await form.locator('#phone').fill('7017654321');
    await form.locator('#activity').click();
    await page.locator('.ant-select-item-option', { hasText: 'Автопрокат' }).click();
    await page.getByRole('button', { name: 'Отправить заявку' }).click();
    await page.getByText('Заявка отправлена').waitFor();
  });

  it('accepts an invitation as a new user and lands in the inviting company', async () => {
    const { page, site } = client;
    const owner = await apiSignIn();
    const invitee = `cashier.${Date.now()}@example.kz`;
    const created = await fetch(`${env.apiUrl}/v1/crm/invites/`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${owner.access}`, 'X-Tenant-Id': String(env.demo.tenant_id) },
      body: JSON.stringify({ email: invitee }),
    });
    assert.equal(created.status, 201, await created.clone().text());
    const { url } = await created.json();
    const token = new URL(url).pathname.split('/').filter(Boolean).pop();

    await page.goto(`${site.origin}/invite/${token}`);
    await page.getByTestId('invite').waitFor();
    assert.equal(await page.locator('#email').isDisabled(), true, 'the invited address is fixed');
    await page.locator('#first_name').fill('Алия');
    await page.locator('#last_name').fill('Омарова');
    await page.locator('#password').fill('short');
    await page.getByRole('button', { name: 'Принять приглашение' }).click();
    await page.locator('.ant-form-item-explain-error', { hasText: 'не менее 8' }).waitFor();
    await page.locator('#password').fill('cashier-pass-1');
    await page.getByRole('button', { name: 'Принять приглашение' }).click();
    await page.getByTestId('home').waitFor();
    assert.equal(String(await page.evaluate(() => sessionStorage.getItem('tenant_id'))), String(env.demo.tenant_id));

    await page.goto(`${site.origin}/invite/${token}`);
    await page.getByTestId('invite-status').waitFor();
  });
});
