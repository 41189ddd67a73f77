// What the program keeps in the user's folders: local storage across restarts
// (closed from the page or stopped by the system), its log and the link-scheme entry.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchHost } from '../launchHost.mjs';

describe('user data folder', { timeout: 180000 }, () => {
  let root;
  before(async () => { root = await mkdtemp(path.join(os.tmpdir(), 'tovu-userdata-')); });
  after(() => rm(root, { recursive: true, force: true }));

  const withHost = async (work) => {
    const host = await launchHost({ root });
    try {
      return await work(host);
    } finally {
      await host.kill();
    }
  };

  it('keeps local storage when the window is closed and when the system stops the program', async () => {
    await withHost(async (host) => {
      await host.page.evaluate(() => localStorage.setItem('closed-by-page', 'kept'));
      // The page may be gone before the evaluation answers.
      await host.page.evaluate(() => {
        window.__TOVU_IPC__.post(JSON.stringify({ kind: 'invoke', id: -1000, cmd: 'window_close', args: {} }));
      }).catch(() => {});
      assert.equal(await host.exited, 0);
    });
    await withHost(async (host) => {
      assert.equal(await host.page.evaluate(() => localStorage.getItem('closed-by-page')), 'kept');
      await host.page.evaluate(() => localStorage.setItem('stopped-by-system', 'kept'));
      process.kill(host.pid, 'SIGTERM');
      assert.equal(await host.exited, 0);
    });
    await withHost(async (host) => {
      assert.equal(await host.page.evaluate(() => localStorage.getItem('stopped-by-system')), 'kept');
    });
  });

  it('writes its own log records and registers the link scheme for the user', async () => {
    const data = path.join(root, 'data');
    const log = await readFile(path.join(data, 'cloud.tovu.desktop/logs/tovu.log'), 'utf8');
    assert.match(log, /\[tovu\.host\] Tovu .* starting/);
    assert.doesNotMatch(log, /\[qt\.webenginecontext\]/);
    const entry = await readFile(path.join(data, 'applications/cloud.tovu.desktop-tovu-handler.desktop'), 'utf8');
    assert.match(entry, /^MimeType=x-scheme-handler\/tovu;$/m);
    assert.match(entry, /^Exec=".*\/tovu" %u$/m);
  });
});
