// The frameless window as a user handles it with the pointer (real X input):
// its edges resize it, and on the sign-in screen its title bar moves it,
// maximises it on a double click, and its buttons minimise and close it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchHost } from '../launchHost.mjs';
import { installBridge, sleep } from '../support.mjs';

const xpointer = path.join(path.dirname(fileURLToPath(import.meta.url)), '../xpointer.py');

describe('frameless window', { timeout: 180000 }, () => {
  let host;
  const pointer = (...steps) => execFileSync('python3', [xpointer, ...steps], { env: host.env });
  const command = (name) => host.page.evaluate((name) => window.__bridgeUnderTest.invoke(name), name);
  const geometry = async () => {
    const [{ x, y }, { width, height }] = [await command('window_outer_position'), await command('window_inner_size')];
    return { x, y, width, height };
  };
  // The centre of a page element, in screen pixels.
  const screenPoint = async (selector) => {
    const { x, y } = await geometry();
    const rect = await host.page.$eval(selector, (el) => {
      const { left, top, width, height } = el.getBoundingClientRect();
      return { left, top, width, height };
    });
    return `${Math.round(x + rect.left + rect.width / 2)},${Math.round(y + rect.top + rect.height / 2)}`;
  };
  const click = async (selector, times = 1) => {
    const at = await screenPoint(selector);
    const steps = [`move:${at}`, 'wait:50'];
    for (let i = 0; i < times; i += 1) steps.push('down', 'wait:30', 'up', 'wait:60');
    pointer(...steps);
  };
  const until = async (what, check) => {
    for (let i = 0; i < 50; i += 1) {
      if (await check()) return;
      await sleep(100);
    }
    assert.fail(`timed out waiting for ${what}`);
  };

  before(async () => {
    // No service answers: the program stays signed out, on the sign-in screen.
    host = await launchHost({ args: ['--api-url', 'http://127.0.0.1:9'] });
    await installBridge(host.page);
    await host.page.waitForSelector('[data-testid="window-title-bar"] [data-testid="window-close"]', { timeout: 30000 });
    await sleep(1500); // the boot splash fades out
  });
  after(() => host?.kill());

  it('resizes by its right edge and by its bottom-left corner, down to the minimum size', async () => {
    const start = await geometry();
    const right = [start.x + start.width - 2, start.y + Math.round(start.height / 2)];
    pointer(`move:${right}`, 'wait:50', 'down', 'wait:50', `move:${right[0] + 60},${right[1]}`, 'wait:50',
      `move:${right[0] + 120},${right[1] + 30}`, 'wait:100', 'up');
    await until('the wider window', async () => (await geometry()).width === start.width + 120);
    assert.deepEqual(await geometry(), { ...start, width: start.width + 120 });

    const wide = await geometry();
    const corner = [wide.x + 1, wide.y + wide.height - 2];
    pointer(`move:${corner}`, 'wait:50', 'down', 'wait:50', `move:${corner[0] + 1000},${corner[1] - 1000}`, 'wait:100', 'up');
    await until('the smallest window', async () => (await geometry()).width === 940);
    const small = await geometry();
    assert.deepEqual(small, { x: wide.x + wide.width - 940, y: wide.y, width: 940, height: 600 });
  });

  it('moves by its title bar and maximises on a double click there, and back', async () => {
    const start = await geometry();
    const at = (await screenPoint('[data-testid="window-drag-area"]')).split(',').map(Number);
    pointer(`move:${at}`, 'wait:50', 'down', 'wait:400', `move:${at[0] - 40},${at[1] + 30}`, 'wait:50',
      `move:${at[0] - 80},${at[1] + 60}`, 'wait:100', 'up', 'wait:400');
    await until('the moved window', async () => (await geometry()).x === start.x - 80);
    assert.deepEqual(await geometry(), { ...start, x: start.x - 80, y: start.y + 60 });

    await click('[data-testid="window-drag-area"]', 2);
    await until('the maximised window', () => command('window_is_maximized'));
    await sleep(600); // a new double click, not the third and fourth press of one
    await click('[data-testid="window-drag-area"]', 2);
    await until('the restored window', async () => !(await command('window_is_maximized')));
  });

  it('minimises and closes from its buttons', async () => {
    await click('[data-testid="window-title-bar"] [data-testid="window-minimize"]');
    await until('the minimised window', () => command('window_is_minimized'));
    await command('window_unmaximize');
    await until('the shown window', async () => !(await command('window_is_minimized')));
    await click('[data-testid="window-title-bar"] [data-testid="window-close"]');
    const code = await Promise.race([host.exited, sleep(10000).then(() => 'still running')]);
    assert.equal(code, 0);
  });
});
