import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { env } from '../lib/environment.mjs';

const launcher = path.join(env.repoRoot, 'e2e/host/launchHost.mjs');
const binary = process.env.TOVU_HOST_BINARY ?? path.join(env.repoRoot, 'build/host/tovu');
const missing = !existsSync(launcher) ? 'the host launcher' : !existsSync(binary) ? 'build/host/tovu' : null;

describe('signing in inside the desktop program', { skip: missing ? `${missing} is not built` : false }, () => {
  let host;
  before(async () => {
    const { launchHost } = await import(launcher);
    host = await launchHost({ args: ['--api-url', env.apiUrl] });
  });
  after(async () => {
    await host?.kill();
  });

  it('signs in with the requests carried by the host, not the page', async () => {
    const { page } = host;
    const apiOrigin = new URL(env.apiUrl).origin;
    const pageRequests = [];
    page.on('request', (request) => {
      if (request.url().startsWith(apiOrigin)) pageRequests.push(request.url());
    });
    await page.waitForSelector('[data-testid="sign-in"]', { timeout: 30000 });
    await page.type('#username', env.demo.email);
    await page.type('#password', env.demo.password);
    await page.click('[data-testid="sign-in-submit"]');
    await page.waitForSelector('[data-testid="home"]', { timeout: 30000 });
    const user = await page.$eval('[data-testid="home-user"]', (element) => element.textContent.trim());
    assert.notEqual(user, '');
    assert.equal(new URL(page.url()).protocol, 'tovu-app:');
    assert.deepEqual(pageRequests, [], 'the page itself sent nothing to the service');
    if (env.serviceLog) {
      const lines = readFileSync(env.serviceLog, 'utf8').split('\n').filter(Boolean).map((line) => {
        try { return JSON.parse(line); } catch { return {}; }
      });
      assert.ok(lines.some((l) => l.path === '/v1/auth/login/' && l.status === 200), 'the service saw the sign-in');
    }
    const token = await page.evaluate(() => JSON.parse(localStorage.getItem('token') ?? 'null'));
    assert.ok(token?.access, 'the session is stored');
  });
});
