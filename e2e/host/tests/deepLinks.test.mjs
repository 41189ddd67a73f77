// Links handed to the program reach the page as "deep-link" events, once each.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchHost } from '../launchHost.mjs';
import { installBridge, sleep } from '../support.mjs';

// Starts collecting "deep-link" payloads in window.__links.
async function collectLinks(page) {
  await installBridge(page);
  await page.evaluate(async () => {
    window.__links = [];
    await window.__bridgeUnderTest.listen('deep-link', (url) => window.__links.push(url));
  });
}

// The links received once no more arrive for a while.
async function linksAfterQuiet(page, expectedCount) {
  await page.waitForFunction((n) => window.__links.length >= n, { timeout: 10000 }, expectedCount);
  await sleep(1000); // a repeat would arrive within this
  return page.evaluate(() => window.__links.splice(0));
}

describe('second launch', { timeout: 180000 }, () => {
  let host;
  before(async () => {
    host = await launchHost();
    await collectLinks(host.page);
  });
  after(() => host?.kill());

  it('hands a lone link over once and exits without a window of its own', async () => {
    const second = await host.runSecond(['tovu://orders/15']);
    assert.equal(second.code, 0, second.output);
    assert.deepEqual(await linksAfterQuiet(host.page, 1), ['tovu://orders/15']);
  });

  it('forwards an upper-case scheme in canonical form', async () => {
    assert.equal((await host.runSecond(['TOVU://orders/15'])).code, 0);
    assert.deepEqual(await linksAfterQuiet(host.page, 1), ['tovu://orders/15']);
  });

  it('forwards a link among other arguments by its prefix only', async () => {
    assert.equal((await host.runSecond(['--verbose', 'tovu://orders/7'])).code, 0);
    assert.deepEqual(await linksAfterQuiet(host.page, 1), ['tovu://orders/7']);
  });

  it('sends nothing to the page for a launch without arguments', async () => {
    assert.equal((await host.runSecond([])).code, 0);
    assert.deepEqual(await linksAfterQuiet(host.page, 0), []);
    // still the one running instance
    assert.equal(await host.page.evaluate(() => document.readyState), 'complete');
  });
});

describe('first launch for a link', { timeout: 120000 }, () => {
  let host;
  before(async () => {
    host = await launchHost({ args: ['tovu://orders/42'] });
  });
  after(() => host?.kill());

  it('delivers the link once the page listens, exactly once', async () => {
    // The application's tab shell is the page's first listener: it opens one tab per link,
    // beside the tab it starts with.
    const tabs = () =>
      host.page.evaluate(() =>
        (window.__TOVU_TABS__?.getSnapshot().tabs ?? []).map((tab) => {
          const { pathname, search } = tab.router.state.location;
          return decodeURIComponent(pathname + search);
        }),
      );
    await host.page.waitForFunction(() => (window.__TOVU_TABS__?.getSnapshot().tabs.length ?? 0) >= 2, {
      timeout: 30000,
    });
    await sleep(1000); // a repeat would arrive within this
    const opened = await tabs();
    assert.equal(opened.length, 2, JSON.stringify(opened));
    assert.equal(opened.filter((where) => where.includes('/orders/42')).length, 1, JSON.stringify(opened));
  });
});
