import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../lib/browserSession.mjs';
import { env } from '../lib/environment.mjs';

describe('signing in and out in the browser', () => {
  const client = useClient(before, after);

  it('a signed-out visitor lands on the sign-in screen with the path to return to', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/dashboard?tab=1`);
    await page.getByTestId('sign-in').waitFor();
    const url = new URL(page.url());
    assert.equal(url.pathname, '/auth');
    assert.equal(url.searchParams.get('redirect'), '/dashboard?tab=1');
  });

  it('a wrong password shows the service\'s own message', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/auth`);
    await page.locator('#username').fill(env.demo.email);
    await page.locator('#password').fill('wrong-password-123');
    const answer = page.waitForResponse((r) => new URL(r.url()).pathname.endsWith('/v1/auth/login/') && r.request().method() === 'POST');
    await page.getByTestId('sign-in-submit').click();
    const response = await answer;
    assert.ok(response.status() >= 400, `login answered ${response.status()}`);
    const { detail } = await response.json();
    assert.ok(detail, 'the service explains the refusal');
    await page.locator('.ant-form-item-explain-error', { hasText: detail }).first().waitFor();
    await page.waitForTimeout(300);
    assert.equal(await page.locator('.ant-form-item-explain-error', { hasText: detail }).count(), 1, 'told once, beside the password');
    assert.equal(await page.locator('.ant-modal-content').count(), 0, 'and not again in a modal');
    assert.equal(await page.evaluate(() => localStorage.getItem('token')), null);
  });

  it("the profile's own language switches the interface (its texts loaded beside the page)", async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    const setLanguage = (language) =>
      page.evaluate((lang) => window.__TOVU_TEST__.api.patch('/v1/auth/profile/', { ui_settings: { language: lang } }), language);
    await setLanguage('en');
    try {
      await page.reload();
      await page.getByTestId('sign-out').filter({ hasText: 'Sign out' }).waitFor();
    } finally {
      await setLanguage('ru');
    }
    await page.reload();
    await page.getByTestId('sign-out').filter({ hasText: 'Выйти' }).waitFor();
    await page.getByTestId('sign-out').click();
    await page.getByTestId('sign-in').waitFor();
  });

  it('the demo owner signs in, stays signed in across a reload, and signs out', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    assert.match(new URL(page.url()).pathname, /^\/(dashboard|home)$/);
    assert.notEqual((await page.getByTestId('home-user').textContent()).trim(), '');
    await page.getByTestId('home-tenant').filter({ hasNotText: '—' }).waitFor();

    await page.reload();
    await page.getByTestId('home').waitFor();
    assert.notEqual(await page.evaluate(() => localStorage.getItem('token')), null);

    const logout = page.waitForResponse((r) => r.url().endsWith('/v1/auth/logout/'));
    await page.getByTestId('sign-out').click();
    assert.ok((await logout).ok());
    await page.getByTestId('sign-in').waitFor();
    assert.equal(new URL(page.url()).pathname, '/auth');
    assert.equal(await page.evaluate(() => localStorage.getItem('token')), null);
  });
});
