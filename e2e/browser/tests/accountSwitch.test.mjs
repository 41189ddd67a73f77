import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../lib/browserSession.mjs';
import { apiSignIn } from '../lib/serviceApi.mjs';

describe('quick account switching on a shared PC', () => {
  const client = useClient(before, after);

  it('a remembered account is entered only with its own password; no tokens are kept for it', async () => {
    const { page, site } = client;
    // Another staff member's session as older builds remembered it: tokens that still work.
    const other = await apiSignIn();
    await page.goto(`${site.origin}/auth`);
    await page.evaluate((tokens) => {
      localStorage.setItem('tokenMap', JSON.stringify({ 4242: { ...tokens, exp: 9999999999 }, 77: { email: 'seller@example.kz', name: 'Продавец' } }));
    }, { access: other.access, refresh: other.refresh });
    await signIn(page, site.origin);
    const me = (await page.getByTestId('home-user').textContent()).trim();

    await page.getByTestId('account-menu').click();
    await page.getByRole('menuitem', { name: 'Продавец' }).click();
    const modal = page.getByTestId('switch-sign-in');
    await modal.waitFor();
    assert.equal(await modal.locator('#username').inputValue(), 'seller@example.kz');
    assert.equal(await modal.locator('#username').isDisabled(), true);
    await page.keyboard.press('Escape');
    await modal.waitFor({ state: 'detached' });
    assert.equal((await page.getByTestId('home-user').textContent()).trim(), me, 'still the same person');

    const stored = await page.evaluate(() => localStorage.getItem('tokenMap'));
    assert.ok(!stored.includes(other.refresh) && !stored.includes('"access"'), `no tokens kept: ${stored}`);
  });

  it('signing out from the menu forgets the account that signed out and offers the one left', async () => {
    const { page } = client;
    const remembered = () => page.evaluate(() => Object.keys(JSON.parse(localStorage.getItem('tokenMap') ?? '{}')));
    const before = await remembered();
    assert.equal(before.length, 2, `the owner and the seller: ${before}`);
    await page.getByTestId('account-menu').click();
    await page.getByRole('menuitem', { name: 'Выйти' }).click();
    await page.getByTestId('sign-in').waitFor();
    assert.deepEqual(await remembered(), ['77']);
    assert.equal(new URL(page.url()).searchParams.get('email'), 'seller@example.kz');
  });
});
