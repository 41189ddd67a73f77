// Links meant for another window open in the system's handler; others stay in the page.
import assert from 'node:assert/strict';
import { chmod, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchHost } from '../launchHost.mjs';
import { sleep } from '../support.mjs';

describe('external links', { timeout: 120000 }, () => {
  let host;
  let fakeBin;
  const opened = () => readFile(path.join(fakeBin, 'opened.txt'), 'utf8').catch(() => '');

  before(async () => {
    // The system handler, replaced by one that writes down what it was asked to open.
    fakeBin = await mkdtemp(path.join(os.tmpdir(), 'tovu-opener-'));
    await writeFile(path.join(fakeBin, 'xdg-open'), `#!/bin/sh\necho "$1" >> "${fakeBin}/opened.txt"\n`);
    await chmod(path.join(fakeBin, 'xdg-open'), 0o755);
    host = await launchHost({ env: { PATH: `${fakeBin}:${process.env.PATH}` } });
    await host.page.evaluate(() => {
      document.body.insertAdjacentHTML('beforeend', `
        <a id="blank" target="_blank" href="https://example.com/help"><span id="inner">help</span></a>
        <a id="plain" href="https://example.com/plain">plain</a>
        <a id="hash" href="#/orders/1">order</a>
        <a id="prevented" target="_blank" href="https://example.com/prevented">prevented</a>`);
      document.getElementById('prevented').addEventListener('click', (e) => e.preventDefault());
    });
  });
  after(async () => {
    await host?.kill();
    await rm(fakeBin, { recursive: true, force: true });
  });

  it('opens target=_blank and Ctrl-clicked links with the system, leaves the rest to the page', async () => {
    const page = host.page;
    await page.click('#inner');                  // inside a target=_blank anchor
    await page.keyboard.down('Control');
    await page.click('#plain');                  // Ctrl-click on an ordinary link
    await page.keyboard.up('Control');
    await page.click('#prevented');              // the page handled it already
    await page.click('#hash');                   // in-app navigation
    const deadline = Date.now() + 10000;
    while ((await opened()).trim().split('\n').length < 2 && Date.now() < deadline) await sleep(100);
    await sleep(500);
    assert.deepEqual((await opened()).trim().split('\n').sort(),
      ['https://example.com/help', 'https://example.com/plain']);
    assert.equal(await page.evaluate(() => location.hash), '#/orders/1');
  });
});
