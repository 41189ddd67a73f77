// Two launches at the same moment: one window, and the other launch's link reaches it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, describe, it } from 'node:test';

import { attachPage, freePort, hostBinary, isolatedEnvironment, startXvfb, stopProcessGroup } from '../launchHost.mjs';
import { sleep } from '../support.mjs';

describe('simultaneous launches', { timeout: 120000 }, () => {
  const launches = [];
  let root;
  let xvfb;
  let browser;
  after(async () => {
    await browser?.disconnect().catch(() => {});
    await Promise.all(launches.map(({ child }) => stopProcessGroup(child)));
    await xvfb?.stop();
    if (root) await rm(root, { recursive: true, force: true });
  });

  it('open one window that gets both links', async () => {
    root = await mkdtemp(path.join(os.tmpdir(), 'tovu-host-'));
    if (!process.env.DISPLAY) xvfb = await startXvfb();
    const env = await isolatedEnvironment(root, xvfb?.display ?? process.env.DISPLAY);
    for (const link of ['tovu://orders/15', 'tovu://orders/16']) {
      const port = await freePort();
      const child = spawn(hostBinary, [link], {
        env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` },
        stdio: 'ignore',
        detached: true,
      });
      const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
      launches.push({ child, port, exited });
    }
    // One of them hands over and exits at once; the other keeps running.
    const first = await Promise.race([
      ...launches.map((launch, index) => launch.exited.then((code) => ({ index, code }))),
      sleep(20000).then(() => null),
    ]);
    assert.ok(first, 'both launches are still running: two windows');
    assert.equal(first.code, 0);
    const running = launches[1 - first.index];
    await sleep(2000);
    assert.equal(running.child.exitCode, null, 'the remaining instance runs on');

    const ended = running.exited.then((code) => { throw new Error(`tovu exited with ${code}`); });
    ended.catch(() => {});
    let page;
    ({ browser, page } = await attachPage(running.port, ended));
    await page.waitForFunction(() => (window.__TOVU_TABS__?.getSnapshot().tabs.length ?? 0) >= 3, { timeout: 30000 });
    await sleep(1000); // a repeat would arrive within this
    // Signed out, a tab shows the sign-in screen with its path to return to.
    const paths = await page.evaluate(() =>
      window.__TOVU_TABS__.getSnapshot().tabs.map((tab) => {
        const { pathname, search } = tab.router.state.location;
        return decodeURIComponent(pathname + search);
      }));
    for (const order of ['/orders/15', '/orders/16'])
      assert.equal(paths.filter((where) => where.includes(order)).length, 1, JSON.stringify(paths));
  });
});
