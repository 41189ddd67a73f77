// The desktop program (build/host/tovu) against the service that runWithService.sh started:
// launched under Xvfb, driven over remote debugging with puppeteer, signed in through its own
// sign-in screen. Screens are opened in the active tab as the application's links open them.
import { launchHost } from '../host/launchHost.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (run the suite through e2e/lib/runWithService.sh)`);
  return value;
}

/** What runWithService.sh prepared: the service's address and the demo owner. */
export const service = {
  get apiUrl() { return required('TOVU_E2E_API_URL'); },
  get demo() { return JSON.parse(required('TOVU_E2E_DEMO')); },
};

/**
 * Launches the program pointed at the service. Uncaught page errors are collected in
 * `pageErrors` (each { message, at }), so a caller can tell which screen raised them.
 */
export async function openProgram({ args = [], env = {} } = {}) {
  const host = await launchHost({ args: ['--api-url', service.apiUrl, ...args], env, timeoutMs: 60000 });
  const pageErrors = [];
  host.page.on('pageerror', (error) => pageErrors.push({ message: String(error?.message ?? error), at: Date.now() }));
  host.page.setDefaultTimeout(20000);
  return { ...host, pageErrors };
}

/** Signs in through the sign-in screen and waits for the home screen. */
export async function signIn(page, { email, password } = service.demo) {
  await page.waitForSelector('[data-testid="sign-in"] input#username', { visible: true, timeout: 45000 });
  await page.type('input#username', email);
  await page.type('input#password', password);
  await page.click('[data-testid="sign-in-submit"]');
  await page.waitForSelector('.desktop-tab:not([hidden]) [data-testid="home"]', { visible: true, timeout: 30000 });
}

/** Opens `path` in the active tab (as a link in the application does) and waits two frames. */
export async function go(page, path) {
  await page.waitForFunction(() => !!window.__TOVU_TABS__);
  await page.evaluate(async (to) => {
    const tabs = window.__TOVU_TABS__;
    tabs.navigate(tabs.getSnapshot().activeId, to);
    for (let frame = 0; frame < 2; frame++) await new Promise((resolve) => requestAnimationFrame(resolve));
  }, path);
}

/** The path the active tab shows. */
export function currentPath(page) {
  return page.evaluate(() => {
    const tabs = window.__TOVU_TABS__;
    const { activeId, tabs: list } = tabs.getSnapshot();
    return list.find((tab) => tab.id === activeId)?.router.state.location.pathname ?? null;
  });
}

/** A selector (or a list of them) limited to the active tab. */
export const inTab = (selector) => selector.split(/,\s*/).map((one) => `.desktop-tab:not([hidden]) ${one}`).join(', ');

/**
 * Waits until the screen has settled: no request in flight, no spinner or skeleton showing,
 * and the visible text unchanged for `quietMs`. Gives up quietly after `timeoutMs` (the checks
 * then see the screen as it stands).
 */
export async function settle(page, { quietMs = 400, timeoutMs = 10000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  let since = Date.now();
  while (Date.now() < deadline) {
    const state = await page.evaluate(() => {
      const busy = [...document.querySelectorAll('.top-progress')].some((bar) => Number(bar.dataset.pending) > 0)
        || [...document.querySelectorAll('.ant-spin-spinning, .ant-skeleton-active, .ant-btn-loading')].some((el) => el.getClientRects().length > 0);
      return { busy, text: document.body.innerText };
    }).catch(() => ({ busy: true, text: '' }));
    if (state.busy || state.text !== last) {
      last = state.text;
      since = Date.now();
    } else if (Date.now() - since >= quietMs) {
      return true;
    }
    await sleep(100);
  }
  return false;
}

/** Switches the interface language on the language page, as a user does. */
export async function chooseLanguage(page, language) {
  await go(page, '/profile/language');
  await page.waitForSelector(inTab('[data-testid="language-page"]'), { visible: true });
  const choice = inTab(`input[data-testid="language-${language}"]`);
  await page.waitForSelector(choice);
  if (!(await page.$eval(choice, (input) => input.checked))) await page.$eval(choice, (input) => input.click());
  await page.waitForSelector(`${choice}:checked`);
  // The choice is saved with the profile; a refused save puts the previous language back.
  await page.waitForFunction((selector) => document.querySelector(selector)?.checked && !document.querySelector('.desktop-tab:not([hidden]) .language-page .ant-radio-wrapper-disabled'),
    { timeout: 15000 }, choice);
  await settle(page);
  if (!(await page.$eval(choice, (input) => input.checked))) throw new Error(`the language ${language} was not kept`);
}
