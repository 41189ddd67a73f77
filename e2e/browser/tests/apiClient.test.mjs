import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../lib/browserSession.mjs';

const LIMIT = 26214400;

describe('the API client against the service', () => {
  const client = useClient(before, after);
  before(() => signIn(client.page, client.site.origin));

  it('ten requests meeting 401 together make exactly one refresh call, and all ten are re-sent', async () => {
    const { page } = client;
    const sent = [];
    const onRequest = (request) => {
      const url = new URL(request.url());
      if (request.method() === 'OPTIONS') return;
      if (url.pathname === '/v1/auth/refresh/' || url.pathname === '/v1/auth/profile/') {
        sent.push({ path: url.pathname, auth: request.headers().authorization });
      }
    };
    page.on('request', onRequest);
    const results = await page.evaluate(async () => {
      const { api } = window.__TOVU_TEST__;
      const token = JSON.parse(localStorage.getItem('token'));
      localStorage.setItem('token', JSON.stringify({ ...token, access: 'stale.access.token' }));
      const answers = await Promise.all(Array.from({ length: 10 }, () => api.get('/v1/auth/profile/')));
      return { statuses: answers.map((a) => a.status), access: JSON.parse(localStorage.getItem('token')).access };
    });
    page.off('request', onRequest);
    assert.deepEqual(results.statuses, Array(10).fill(200));
    assert.equal(sent.filter((s) => s.path === '/v1/auth/refresh/').length, 1);
    const profiles = sent.filter((s) => s.path === '/v1/auth/profile/');
    assert.equal(profiles.filter((s) => s.auth === 'Bearer stale.access.token').length, 10);
    assert.equal(profiles.filter((s) => s.auth === `Bearer ${results.access}`).length, 10);
  });

  it('a GET that meets 429 with retry-after 1 is re-sent after 1 to 2 seconds', async () => {
    const { page, site } = client;
    const times = [];
    await page.route('**/v1/tenant/company_types/**', async (route) => {
      if (route.request().method() === 'OPTIONS') return route.continue();
      times.push(Date.now());
      if (times.length === 1) {
        return route.fulfill({
          status: 429,
          contentType: 'application/json',
          headers: {
            'Retry-After': '1',
            'Access-Control-Allow-Origin': site.origin,
            'Access-Control-Expose-Headers': 'retry-after',
          },
          body: JSON.stringify({ detail: 'Request was throttled.' }),
        });
      }
      return route.continue();
    });
    const status = await page.evaluate(async () => (await window.__TOVU_TEST__.api.get('/v1/tenant/company_types/')).status);
    await page.unroute('**/v1/tenant/company_types/**');
    assert.equal(status, 200);
    assert.equal(times.length, 2);
    const waited = times[1] - times[0];
    assert.ok(waited >= 1000 && waited <= 2300, `re-sent after ${waited} ms`);
  });

  it('an upload one byte over 25 MiB is refused before sending; one of exactly 25 MiB is sent', async () => {
    const { page, site } = client;
    const uploads = [];
    await page.route('**/v1/tenant/logo/', async (route) => {
      if (route.request().method() === 'OPTIONS') return route.continue();
      uploads.push(route.request().url());
      return route.fulfill({
        status: 200,
        contentType: 'application/json',
        headers: { 'Access-Control-Allow-Origin': site.origin },
        body: '{}',
      });
    });
    const upload = (size) =>
      page.evaluate(async (bytes) => {
        const form = new FormData();
        form.append('logo', new Blob([new Uint8Array(bytes)]), 'logo.png');
        try {
          await window.__TOVU_TEST__.api.post('/v1/tenant/logo/', form);
          return 'sent';
        } catch (error) {
          return error.message;
        }
      }, size);

    assert.equal(await upload(LIMIT + 1), 'Размер загружаемого файла превышает 25 МБ');
    assert.equal(uploads.length, 0);
    await page.locator('.message-modal-text', { hasText: 'Размер загружаемого файла превышает 25 МБ' }).waitFor();
    await page.getByRole('button', { name: 'Назад' }).click();

    assert.equal(await upload(LIMIT), 'sent');
    assert.equal(uploads.length, 1);
    await page.unroute('**/v1/tenant/logo/');
  });
});
