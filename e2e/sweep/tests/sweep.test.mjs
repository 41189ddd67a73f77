// Every built screen of the desktop program, signed in with the demo account, in Russian and in
// English: the side menu's entries, then each row of the screen table (screens.mjs). A screen
// fails on broken values, raw translation keys, text of the other language, a connection
// message while the service is up, an uncaught page error, an unexpected dialog or an empty
// list where the demo has data. Failing screens are photographed into $TOVU_SWEEP_SHOTS.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { chooseLanguage, go, inTab, openProgram, settle, signIn } from '../../lib/programSession.mjs';
import { PUBLIC_SCREENS, SCREENS, pathOf } from '../screens.mjs';
import { loadDemo } from '../lib/demo.mjs';
import { describeFaults, sweepScreen } from '../lib/sweepScreen.mjs';
import { loadTranslationKeys } from '../lib/textChecks.mjs';

const LANGUAGES = ['ru', 'en'];
const shotsDir = process.env.TOVU_SWEEP_SHOTS ?? null;
if (shotsDir) mkdirSync(shotsDir, { recursive: true });

describe('screen sweep in the desktop program', { timeout: 20 * 60 * 1000 }, () => {
  const translation = loadTranslationKeys();
  const report = [];
  let program;
  let demo;
  let ready = false;

  before(async () => {
    demo = await loadDemo();
    program = await openProgram();
    ready = true;
  });

  after(async () => {
    await program?.kill();
    const text = report.length ? report.join('\n\n') : 'no failures';
    if (shotsDir) writeFileSync(path.join(shotsDir, 'report.txt'), `${text}\n`);
    console.log(`\n=== screen sweep: ${report.length} failing screen(s)${shotsDir ? `; report and screenshots in ${shotsDir}` : ''}\n${text}`);
  });

  const check = async (name, language, row) => {
    assert.ok(ready, 'the program did not start');
    const faults = await sweepScreen(program, row, { demo, language, translation, shotsDir });
    if (faults.length) {
      const text = describeFaults(name, language, faults);
      report.push(text);
      assert.fail(text);
    }
  };

  const publicScreens = (language) => {
    for (const row of PUBLIC_SCREENS) it(row.name, () => check(row.name, language, row));
  };

  // Russian first: the screens before signing in, then every signed-in screen.
  describe('ru, signed out', () => publicScreens('ru'));

  for (const language of LANGUAGES) {
    describe(language, () => {
      before(async () => {
        if (!ready) return;
        if (language === LANGUAGES[0]) {
          await go(program.page, '/auth');
          await signIn(program.page);
        }
        await chooseLanguage(program.page, language);
      });

      it('every entry of the side menu', async () => {
        assert.ok(ready, 'the program did not start');
        const { page } = program;
        await go(page, '/dashboard');
        await page.waitForSelector(inTab('[data-testid="side-menu"]'), { visible: true });
        await settle(page);
        const entries = await page.$$eval(inTab('[data-testid="side-menu"] a[data-testid^="menu-"]'), (links) => links.map((link) => link.dataset.testid));
        assert.ok(entries.length > 3, `the side menu shows ${entries.join(', ')}`);
        const failing = [];
        for (const entry of entries) {
          const row = { name: `menu: ${entry.slice(5)}`, path: '/dashboard', ready: '[data-testid="side-menu"]', steps: [{ click: inTab(`[data-testid="${entry}"]`), ready: inTab('[data-testid="app-frame"]') }] };
          const allowAt = (where) => SCREENS.filter((screen) => pathOf(screen, demo) === where).flatMap((screen) => screen.allow ?? []);
          const faults = await sweepScreen(program, row, { demo, language, translation, shotsDir, allowAt });
          if (faults.length) failing.push(describeFaults(row.name, language, faults));
        }
        report.push(...failing);
        assert.equal(failing.length, 0, failing.join('\n\n'));
      });

      for (const row of SCREENS) {
        it(row.name, () => check(row.name, language, row));
      }
    });
  }

  // English last: signed out from the home screen, the screens before signing in.
  describe('en, signed out', () => {
    before(async () => {
      if (!ready) return;
      await go(program.page, '/dashboard');
      await program.page.waitForSelector(inTab('[data-testid="sign-out"]'), { visible: true });
      await program.page.click(inTab('[data-testid="sign-out"]'));
      await program.page.waitForSelector(inTab('[data-testid="sign-in"]'), { visible: true });
    });
    publicScreens('en');
  });
});
