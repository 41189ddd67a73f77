// The window shows the client from the files compiled into the program.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { appOrigin, hostBinary, launchHost } from '../launchHost.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const englishTexts = JSON.parse(readFileSync(path.join(repoRoot, 'client/public/locales/en/translation.json'), 'utf8'));

describe('embedded client', { timeout: 120000 }, () => {
  let host;
  before(async () => {
    host = await launchHost({ args: ['--api-url', 'http://127.0.0.1:9'] });
  });
  after(() => host?.kill());

  const showsClient = (page) =>
    page.waitForFunction(() => document.getElementById('root')?.childElementCount > 0, { timeout: 30000 });

  it('shows the client at the root and at any route without its own file', async () => {
    await showsClient(host.page);
    await host.page.goto(`${appOrigin}/orders/15`);
    await showsClient(host.page);
    assert.equal(new URL(host.page.url()).pathname, '/orders/15');
  });

  it('serves files decompressed with their content type', async () => {
    const fetched = await host.page.evaluate(async () => {
      const response = await fetch('/locales/en/translation.json');
      return { status: response.status, type: response.headers.get('content-type'), body: await response.json() };
    });
    assert.equal(fetched.status, 200);
    assert.match(fetched.type, /^application\/json/);
    assert.deepEqual(fetched.body, englishTexts);

    const viaXhr = await host.page.evaluate(() => new Promise((resolve) => {
      const xhr = new XMLHttpRequest();
      xhr.open('GET', '/index.html');
      xhr.onload = () => resolve({ type: xhr.getResponseHeader('content-type'), html: xhr.responseText });
      xhr.send();
    }));
    assert.match(viaXhr.type, /^text\/html/);
    assert.match(viaXhr.html, /<div id="root">/);
  });

  it('gives the page its configuration before the page runs', async () => {
    const version = execFileSync(hostBinary, ['--version'], { encoding: 'utf8' }).trim();
    const config = await host.page.evaluate(() => window.__TOVU_CONFIG__);
    assert.deepEqual(config, { apiUrl: 'http://127.0.0.1:9', accountOrigin: 'https://app.tovu.cloud', version: version.split(' ')[1] });
  });
});
