// The tab shell inside the real desktop program under Xvfb.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launchHost } from '../../host/launchHost.mjs';
import { installBridge, sleep } from '../../host/support.mjs';
import { env } from '../../browser/lib/environment.mjs';

// The tabs of the window's own tab bar (screens have tab strips of their own).
const TABS = '[data-testid="tab-bar"] [role="tab"]';

const snapshot = (page) =>
  page.evaluate(() => {
    const { tabs, activeId } = window.__TOVU_TABS__.getSnapshot();
    return { activeId, tabs: tabs.map((tab) => ({ id: tab.id, path: tab.router.state.location.pathname, title: tab.title })) };
  });

const hostQuery = (page, command) => page.evaluate((name) => window.__bridgeUnderTest.invoke(name), command);

async function waitUntil(what, check, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(150);
  }
}

describe('desktop tabs', { timeout: 240000 }, () => {
  let host;
  before(async () => {
    host = await launchHost({ args: ['--api-url', env.apiUrl] });
    const { page } = host;
    await page.waitForSelector('#username', { timeout: 30000 });
    await page.type('#username', env.demo.email);
    await page.type('#password', env.demo.password);
    await page.click('[data-testid="sign-in-submit"]');
    await page.waitForSelector(TABS, { timeout: 30000 });
  });
  after(() => host?.kill());

  it('two second launches with links leave three tabs, the links opened in their own tabs', async () => {
    const { page } = host;
    assert.equal((await host.runSecond(['tovu://orders/15/'])).code, 0);
    assert.equal((await host.runSecond(['tovu://clients/3/'])).code, 0);
    await waitUntil('three tabs', async () => (await page.$$(TABS)).length === 3);
    const { tabs, activeId } = await snapshot(page);
    const [, orders, clients] = tabs.map((tab) => tab.path);
    assert.equal(orders, '/orders/15');
    assert.match(clients, /^\/clients\/3(\/rents)?$/);
    assert.equal(activeId, tabs[2].id);
    await page.waitForSelector('[data-testid="tab-bar"] [role="tab"][aria-selected="true"][title="Клиент #3"]');
  });

  it('a closed tab comes back with "Reopen closed tab"', async () => {
    const { page } = host;
    const before = await snapshot(page);
    const orders = before.tabs.find((tab) => tab.path === '/orders/15');
    assert.ok(orders, JSON.stringify(before));
    await page.click(`[data-testid="tab-bar"] [role="tab"][data-tab-id="${orders.id}"] .tab-bar-close`);
    await waitUntil('two tabs', async () => (await page.$$(TABS)).length === 2);
    await page.click(TABS, { button: 'right' });
    // The enabled menu entry, clicked once it shows.
    const entry = (label) =>
      [...document.querySelectorAll('.ant-dropdown-menu-item:not(.ant-dropdown-menu-item-disabled)')].find((item) => item.textContent.includes(label));
    await page.waitForFunction(entry, {}, 'Открыть закрытую вкладку');
    await page.evaluate((label) => {
      [...document.querySelectorAll('.ant-dropdown-menu-item')].find((item) => item.textContent.includes(label)).click();
    }, 'Открыть закрытую вкладку');
    await waitUntil('three tabs again', async () => (await page.$$(TABS)).length === 3);
    const after = await snapshot(page);
    const reopened = after.tabs.find((tab) => tab.path === '/orders/15');
    assert.ok(reopened && reopened.id > Math.max(...before.tabs.map((tab) => tab.id)), 'reopened under a new id');
    assert.equal(after.activeId, reopened.id);
  });

  it('the window buttons minimise, maximise and close the window', async () => {
    const { page } = host;
    await installBridge(page);
    await page.click('[data-testid="window-maximize"]');
    await waitUntil('maximised', () => hostQuery(page, 'window_is_maximized'));
    await page.click('[data-testid="window-maximize"]');
    await waitUntil('restored', async () => !(await hostQuery(page, 'window_is_maximized')));
    await page.click('[data-testid="window-minimize"]');
    await waitUntil('minimised', () => hostQuery(page, 'window_is_minimized'));
    // The page goes away with the window, so the click's own answer may never come.
    await page.evaluate(() => document.querySelector('[data-testid="window-close"]').click()).catch(() => {});
    assert.equal(await Promise.race([host.exited, sleep(15000).then(() => 'still running')]), 0);
  });
});
