import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';

// A sample of every kind of entry in the route table: plain screens, tabs, id guards, module pages.
const SCREENS = [
  '/orders/all', '/orders/inrent', '/orders/15', '/orders/15/info', '/orders/mobile-more',
  '/deliveries/pending', '/orders/3/deliveries/4/checkout',
  '/clients', '/clients/add', '/clients/3/rents', '/clients/3/edit',
  '/catalog/groups', '/catalog/maintenance/history', '/catalog/inventorization/report', '/groups/5/tarifs', '/inventories/9/depreciation', '/sets/2/period', '/services/4/edit',
  '/inventorization/history', '/verification/home/990101300123', '/blacklist',
  '/metrics/main/general', '/metrics/inventory/payback/group', '/finance/metrics/pnl', '/finance/settings/categories/income',
  '/documents/templates', '/documents/12', '/settings/roles', '/settings/users/7', '/settings/custom-fields/client',
  '/integrations/gps', '/integrations/binotel/calls', '/integrations/widget/events', '/integrations/whatever', '/sms-center/broadcast/new', '/site-builder/content/companies',
  '/leads/8', '/workshop/3/table', '/geolocation/1/trips/2', '/maintenance-form/4/edit/5', '/assistant/abc', '/support/42', '/profile/about', '/tasks', '/design-system',
];

const REDIRECTS = [
  ['/orders/abc', '/orders/all'],
  ['/orders', '/orders/all'],
  ['/clients/x1', '/clients'],
  ['/clients/3/notes', '/clients/3/comments'],
  ['/settings/unknown', '/settings/main'],
  ['/archive/anything', '/archive/inventory'],
  ['/groups/abc', '/catalog/groups'],
  ['/inventories/abc', '/catalog/inventory'],
  ['/metrics', '/metrics/main/general'],
  ['/finance/whatever', '/finance/main'],
  ['/settings/custom-fields', '/settings/custom-fields/inventory_group'],
  ['/orders/7/payments/add', '/orders/7'],
  ['/orders/7/xyz', '/orders/7'],
  ['/orders/7/payment/xyz', '/orders/7'],
  ['/leads/tasks', '/tasks'],
];

const pathOf = (page) => new URL(page.url()).pathname.replace(/\/$/, '') || '/';

/**
 * Opens a path inside the running application, as its own links do, instead of loading the
 * page again: a cold start per address made this suite slow and, on a busy machine, late.
 */
async function visit(page, origin, path) {
  const running = new URL(page.url()).origin === origin && (await page.evaluate(() => !!window.__TOVU_TEST__).catch(() => false));
  if (!running) {
    await page.goto(`${origin}${path}`);
    return;
  }
  // The router takes the address from the pop event; two frames later the new screens are drawn.
  await page.evaluate(async (to) => {
    window.history.pushState(null, '', to);
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }));
    for (let frame = 0; frame < 2; frame++) await new Promise((resolve) => requestAnimationFrame(resolve));
  }, path);
}

/** Waits until the address is `to`; a different settled address fails with both named. */
async function waitForPath(page, from, to) {
  await page.waitForFunction((target) => window.location.pathname.replace(/\/$/, '') === target, to).catch(() => {});
  assert.equal(pathOf(page), to, `${from} should lead to ${to}`);
}
// Any of the screens a route may open: placeholders, the shell's own pages and the built sections.
const SCREEN_IDS = ['screen-placeholder', 'home', 'custom-fields', 'integrations', 'not-found', 'clients-list', 'client-form-page', 'client-form-missing', 'client-page', 'client-missing', 'catalog-shell', 'group-page', 'inventory-page', 'order-list', 'order-screen', 'order-not-found', 'service-form', 'stocktaking-tasklist', 'stocktaking-history', 'stocktaking-report', 'stocktaking-unavailable'];
const shown = (page) => page.locator(SCREEN_IDS.map((id) => `[data-testid="${id}"]`).join(', ')).first();

describe('routes', () => {
  const client = useClient(before, after);

  it('a signed-out visit to any screen goes to sign-in with the path to return to', async () => {
    const { page, site } = client;
    for (const path of ['/clients/3/rents', '/settings/roles?x=1']) {
      await page.goto(`${site.origin}${path}`);
      await page.getByTestId('sign-in').waitFor();
      const url = new URL(page.url());
      assert.equal(url.pathname, '/auth');
      assert.equal(url.searchParams.get('redirect'), path);
    }
  });

  it('a redirect parameter cannot lead out of the application', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/auth?redirect=${encodeURIComponent('/\\example.com/')}`);
    await signIn(page, site.origin);
    assert.equal(new URL(page.url()).origin, site.origin);
  });

  it('every screen of the table resolves to its screen, not to the 404 page', async () => {
    const { page, site } = client;
    for (const path of SCREENS) {
      await visit(page, site.origin, path);
      await shown(page).waitFor();
      assert.equal(await page.getByTestId('not-found').count(), 0, `${path} shows 404`);
      assert.ok(pathOf(page).startsWith(path.split('/').slice(0, 2).join('/')), `${path} went to ${pathOf(page)}`);
    }
  });

  it('bad ids and unknown tabs redirect; a wide window leaves the narrow-only pages', async () => {
    const { page, site } = client;
    for (const [from, to] of REDIRECTS) {
      await visit(page, site.origin, from);
      await waitForPath(page, from, to);
    }
  });

  it('an unknown address shows the 404 page with a way home', async () => {
    const { page, site } = client;
    await visit(page, site.origin, '/no/such/page');
    await page.getByTestId('not-found').waitFor();
    assert.match(await page.getByTestId('not-found').textContent(), /404/);
  });

  it('titles follow the table: the more specific pattern wins', async () => {
    const { page, site } = client;
    await page.goto(`${site.origin}/clients/3/rents`);
    await page.waitForFunction(() => document.title === 'Клиент #3');
    await page.setViewportSize({ width: 600, height: 800 });
    try {
      await page.goto(`${site.origin}/orders/15/payments/add`);
      await page.getByTestId('screen-placeholder').waitFor();
      assert.equal(pathOf(page), '/orders/15/payments/add');
      assert.equal(await page.title(), 'Новый платёж');
    } finally {
      await page.setViewportSize({ width: 1280, height: 800 });
    }
  });
});
