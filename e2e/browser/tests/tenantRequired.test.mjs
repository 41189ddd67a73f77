import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { useClient } from '../lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../lib/serviceApi.mjs';

describe('a signed-in user without a company', () => {
  const client = useClient(before, after);
  const email = `former.staff.${Date.now()}@example.kz`;
  const password = 'former-staff-1';

  before(async () => {
    // A staff member invited into the demo company and later removed from it.
    const owner = await apiSignIn();
    const invite = await apiCall(owner, 'POST', '/v1/crm/invites/', { email });
    const token = new URL(invite.url).pathname.split('/').filter(Boolean).pop();
    const joined = await apiCall({}, 'POST', `/v1/auth/invite/${token}/accept/`, { first_name: 'Ерлан', last_name: 'Ахметов', password }, null);
    const profile = await apiCall(joined, 'GET', '/v1/auth/profile/');
    await apiCall(owner, 'DELETE', `/v1/crm/users/${profile.id}/`);
  });

  it('gets the full-window panel, creates a company there and lands in it', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/auth`);
    await page.locator('#username').fill(email);
    await page.locator('#password').fill(password);
    await page.getByTestId('sign-in-submit').click();
    const panel = page.getByTestId('tenant-required');
    await panel.waitFor();
    assert.ok((await panel.getByRole('button', { name: email }).count()) === 1, 'sign-out shows the e-mail');

    await panel.locator('#name').fill('Велопрокат Ерлана');
    await panel.getByRole('button', { name: 'Создать компанию' }).click();
    await page.getByTestId('home-tenant').filter({ hasText: 'Велопрокат Ерлана' }).waitFor();
    assert.equal(new URL(page.url()).pathname, '/dashboard');
    const tenantId = await page.evaluate(() => sessionStorage.getItem('tenant_id'));
    assert.equal(await page.evaluate((id) => localStorage.getItem(`onboarding_v1_${id}`), tenantId), '1');
  });
});
