// Opens one row of the screen table in the program and reads what the user sees there.
import path from 'node:path';
import { currentPath, go, inTab, settle, sleep } from '../../lib/programSession.mjs';
import { findTextFaults } from './textChecks.mjs';

const VISIBLE_DIALOGS = '.ant-modal-wrap:not([style*="display: none"]) .ant-modal';

/**
 * What a user meets on the screen: `shown` (visible text, the window title, visible placeholders
 * and titles) and `spoken` (labels only screen readers say: aria-label, alt).
 */
export function readScreen(page) {
  return page.evaluate(() => {
    const visible = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const shown = [document.body.innerText, document.title];
    const spoken = [];
    for (const el of document.querySelectorAll('[placeholder], [title], [aria-label], [alt]')) {
      // An icon's label is the icon's name in the component library, not a text of ours.
      if (el.closest('.desktop-tab[hidden]') || el.classList.contains('anticon') || !visible(el)) continue;
      for (const name of ['placeholder', 'title']) if (el.getAttribute(name)) shown.push(el.getAttribute(name));
      for (const name of ['aria-label', 'alt']) if (el.getAttribute(name)) spoken.push(el.getAttribute(name));
    }
    return { shown, spoken };
  });
}

async function visibleCount(page, selector) {
  return page.evaluate((sel) => [...document.querySelectorAll(sel)].filter((el) => el.getClientRects().length > 0 && !el.closest('.desktop-tab[hidden]')).length, selector);
}

/** Closes what the row opened (dialogs, menus), so the next row starts from a clean window. */
export async function closeOverlays(page) {
  for (let attempt = 0; attempt < 4; attempt++) {
    const open = await visibleCount(page, `${VISIBLE_DIALOGS}, .ant-dropdown:not(.ant-dropdown-hidden), .ant-select-dropdown:not(.ant-select-dropdown-hidden), [role="menu"]`);
    if (!open) return;
    await page.keyboard.press('Escape');
    await sleep(250);
    if (attempt >= 1) {
      await page.evaluate(() => {
        const close = [...document.querySelectorAll('.ant-modal-wrap .ant-modal-close')].filter((el) => el.getClientRects().length).pop();
        close?.click();
        document.body.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
      });
      await sleep(250);
    }
  }
}

const slug = (text) => text.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');

/**
 * Opens `row` and answers its faults ([{ kind, found }]); a failing screen is photographed into
 * `shotsDir` (the picture's path is added to the faults). `allowAt` answers words genuine at the
 * path the row ends on (a menu entry borrows those of the screen it opens).
 */
export async function sweepScreen(program, row, { demo, language, translation, shotsDir, allowAt = () => [] }) {
  const { page, pageErrors } = program;
  const faults = [];
  const errorsBefore = pageErrors.length;
  const target = typeof row.path === 'function' ? row.path(demo) : row.path;
  await closeOverlays(page);
  if (target) await go(page, target);
  const wait = async (what, selector, timeout = 15000) => {
    try {
      await page.waitForSelector(selector, { visible: true, timeout });
      return true;
    } catch {
      const where = await currentPath(page).catch(() => '?');
      const shown = await page.evaluate(() => ['route-error', 'not-found', 'screen-placeholder'].filter((id) => document.querySelector(`.desktop-tab:not([hidden]) [data-testid="${id}"]`))).catch(() => []);
      faults.push({ kind: 'did not open', found: `${what} (${selector}) at ${where}${shown.length ? `; shows ${shown.join(', ')}` : ''}` });
      return false;
    }
  };
  let opened = !row.ready || (await wait('the screen', inTab(row.ready)));
  for (const step of row.steps ?? []) {
    if (!opened) break;
    await settle(page, { quietMs: 300, timeoutMs: 6000 });
    const clickable = await wait('the control to open it', step.click, 10000);
    if (!clickable) break;
    const handle = await page.$(inTab(step.click)) ?? await page.$(step.click);
    if (step.event) await handle.evaluate((el, type) => {
      const box = el.getBoundingClientRect();
      el.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, button: 2, clientX: box.x + 5, clientY: box.y + 5 }));
    }, step.event);
    else await handle.click();
    opened = await wait('the dialog or menu', step.ready, 10000);
  }
  await settle(page);
  const { shown, spoken } = await readScreen(page);
  const allowed = new Set([...demo.words, ...(row.allow ?? []), ...allowAt(await currentPath(page).catch(() => ''))]);
  faults.push(...findTextFaults(shown, { language, translation, allowed }));
  const heard = new Set(faults.map((fault) => `${fault.kind}\u0000${fault.found}`));
  for (const fault of findTextFaults(spoken, { language, translation, allowed, languageCheck: false })) {
    if (!heard.has(`${fault.kind}\u0000${fault.found}`)) faults.push({ ...fault, found: `${fault.found} (screen reader label)` });
  }
  const rows = typeof row.rows === 'function' ? row.rows(demo) : row.rows;
  if (opened && rows && (await visibleCount(page, row.opensDialog ? rows : inTab(rows))) === 0) {
    const empty = await page.evaluate(() => [...document.querySelectorAll('.ant-empty, [data-testid$="-empty"]')].filter((el) => el.getClientRects().length).map((el) => el.innerText.trim()).join(' | '));
    faults.push({ kind: 'empty list', found: `nothing matches ${rows} although the demo has data${empty ? `; shows "${empty}"` : ''}` });
  }
  const frame = await page.evaluate(() => ({
    routeError: !!document.querySelector('.desktop-tab:not([hidden]) [data-testid="route-error"]'),
    notFound: !!document.querySelector('.desktop-tab:not([hidden]) [data-testid="not-found"]'),
  }));
  if (frame.routeError) faults.push({ kind: 'route error page', found: shown[0].slice(0, 200) });
  if (frame.notFound && !row.expect?.notFound) faults.push({ kind: 'not found page', found: target });
  if (!row.opensDialog) {
    const dialogs = await page.evaluate((sel) => [...document.querySelectorAll(sel)].filter((el) => el.getClientRects().length).map((el) => el.innerText.trim().replace(/\s+/g, ' ')), VISIBLE_DIALOGS);
    for (const text of dialogs) faults.push({ kind: 'unexpected dialog', found: text.slice(0, 200) });
  }
  for (const error of pageErrors.slice(errorsBefore)) faults.push({ kind: 'page error', found: error.message.split('\n')[0] });
  if (faults.length && shotsDir) {
    const file = path.join(shotsDir, `${language}-${slug(row.name)}.png`);
    await page.screenshot({ path: file }).catch(() => {});
    faults.push({ kind: 'screenshot', found: file });
  }
  await closeOverlays(page);
  return faults;
}

/** The faults of one screen as the report lists them. */
export const describeFaults = (name, language, faults) =>
  [`${name} [${language}]`, ...faults.map((fault) => `  ${fault.kind}: ${fault.found}`)].join('\n');
