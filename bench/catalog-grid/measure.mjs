// Scrolls the built benchmark page and times its frames with requestAnimationFrame, in one of two
// engines: Debian's headless Chromium (BENCH_ENGINE=chromium, the default) or the desktop
// program's own web view (BENCH_ENGINE=program: build/host/tovu under Xvfb, Chromium 102, the page
// in a frame over the application). Prints a JSON summary; exits non-zero below the goal.
import { createServer } from 'node:http';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.resolve(here, '../../e2e/package.json'));
const { chromium } = require('playwright-core');

const ENGINE = process.env.BENCH_ENGINE ?? 'chromium';
const root = process.env.BENCH_OUT ?? path.join(here, 'dist');
const SECONDS = Number(process.env.BENCH_SECONDS ?? 10);
const GOAL_FPS = 50;
/** Pixels scrolled per frame: down and across. */
const SPEED = { down: Number(process.env.BENCH_DOWN ?? 50), right: Number(process.env.BENCH_RIGHT ?? 25) };
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

const server = createServer(async (request, response) => {
  const file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html');
  if (!file.startsWith(root)) return response.writeHead(403).end();
  try {
    const body = await readFile(file.endsWith(path.sep) ? path.join(file, 'index.html') : file);
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      // The program's page loads the files from its own origin.
      'Access-Control-Allow-Origin': '*',
    }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

/** Scrolls the grid diagonally for `seconds` and times each frame (runs in the page). */
const scrollAndTime = async ({ seconds, speed }) => {
  const grid = document.querySelector('[data-testid="schedule-grid"]');
  const frames = [];
  const maxLeft = () => grid.scrollWidth - grid.clientWidth;
  let down = 1;
  let right = 1;
  await new Promise((resolve) => {
    const start = performance.now();
    const step = (now) => {
      frames.push(now);
      // Diagonal scrolling at about 3,000 px/s down and 1,500 px/s across, turning at the edges.
      if (grid.scrollTop + grid.clientHeight >= grid.scrollHeight - 1 && window.__loaded >= 1000) down = -1;
      if (grid.scrollTop <= 0) down = 1;
      if (grid.scrollLeft >= maxLeft() - 1) right = -1;
      if (grid.scrollLeft <= 0) right = 1;
      grid.scrollTop += speed.down * down;
      grid.scrollLeft += speed.right * right;
      if (now - start < seconds * 1000) requestAnimationFrame(step);
      else resolve();
    };
    requestAnimationFrame(step);
  });
  const intervals = frames.slice(1).map((t, i) => t - frames[i]);
  const duration = (frames[frames.length - 1] - frames[0]) / 1000;
  // Frame rate of each half-second window: the slowest is what the user feels.
  const windows = [];
  for (let from = frames[0]; from + 500 <= frames[frames.length - 1]; from += 500) {
    windows.push(frames.filter((t) => t >= from && t < from + 500).length * 2);
  }
  const sorted = [...intervals].sort((a, b) => a - b);
  return {
    units_loaded: window.__loaded,
    // Rows the grid holds: those of units not loaded yet are reserved from the total count.
    grid_rows: Math.round((grid.scrollHeight - 48) / 48) - 1,
    rows_rendered: document.querySelectorAll('[data-testid="schedule-row"]').length,
    days: Number(grid.getAttribute('data-days')),
    viewport: `${window.innerWidth}x${window.innerHeight}`,
    seconds: Number(duration.toFixed(2)),
    frames: frames.length,
    average_fps: Number(((frames.length - 1) / duration).toFixed(1)),
    slowest_half_second_fps: Math.min(...windows),
    p99_frame_ms: Number(sorted[Math.floor(sorted.length * 0.99)].toFixed(1)),
    frames_over_20ms: intervals.filter((t) => t > 20).length,
  };
};

/** Main-thread time of the renderer while scrolling, in ms, from two Performance.getMetrics answers. */
function mainThread(before, after) {
  const spent = {};
  for (const name of ['ScriptDuration', 'LayoutDuration', 'RecalcStyleDuration', 'TaskDuration']) {
    spent[`main_thread_${name.replace('Duration', '').toLowerCase()}_ms`] = Math.round((after[name] - before[name]) * 1000);
  }
  return spent;
}
const engineOf = (userAgent) => `Chromium ${/Chrome\/([\d.]+)/.exec(userAgent)?.[1] ?? '?'}`;
const metricsOf = (answer) => Object.fromEntries(answer.metrics.map((m) => [m.name, m.value]));
const gridDrawn = () => document.querySelectorAll('[data-testid="schedule-bar"]').length > 0;
const args = { seconds: SECONDS, speed: SPEED };

/** Debian's Chromium, headless, driven by playwright. */
async function inChromium() {
  const browser = await chromium.launch({
    executablePath: process.env.TOVU_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(gridDrawn);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const before = metricsOf(await cdp.send('Performance.getMetrics'));
    // BENCH_TRACE=file.json records a Chromium trace of the scroll for a closer look at slow frames.
    if (process.env.BENCH_TRACE) await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'gpu', 'viz'] });
    const result = await page.evaluate(scrollAndTime, args);
    const after = metricsOf(await cdp.send('Performance.getMetrics'));
    if (process.env.BENCH_TRACE) await writeFile(process.env.BENCH_TRACE, await browser.stopTracing());
    return { engine: `headless Chromium ${browser.version()}`, ...result, ...mainThread(before, after) };
  } finally {
    await browser.close();
  }
}

/**
 * The program's web view: the page cannot leave the application's origin, so the benchmark's
 * built files are loaded into the application's page in place of its own root (the page's
 * script stays loaded but has nothing on screen).
 */
async function inProgram() {
  const { launchHost } = await import('../../e2e/host/launchHost.mjs');
  const html = await readFile(path.join(root, 'index.html'), 'utf8');
  const assets = [...html.matchAll(/(?:src|href)="\.\/(assets\/[^"]+)"/g)].map((m) => `${origin}/${m[1]}`);
  // BENCH_HOST_FLAGS replaces the engine flags the test launcher gives the program (no GPU).
  const env = process.env.BENCH_HOST_FLAGS === undefined ? {} : { QTWEBENGINE_CHROMIUM_FLAGS: process.env.BENCH_HOST_FLAGS };
  const host = await launchHost({ args: ['--api-url', 'http://127.0.0.1:9'], env });
  try {
    const { page } = host;
    await page.evaluate((urls) => {
      document.getElementById('root').remove();
      document.body.innerHTML = '<div id="root"></div>';
      document.documentElement.style.height = '100%';
      document.body.style.cssText = 'margin:0;height:100%;font-family:sans-serif';
      document.getElementById('root').style.height = '100%';
      for (const url of urls) {
        const tag = url.endsWith('.css') ? Object.assign(document.createElement('link'), { rel: 'stylesheet', href: url })
          : Object.assign(document.createElement('script'), { type: 'module', src: url });
        tag.crossOrigin = 'anonymous';
        document.head.append(tag);
      }
    }, assets);
    await page.waitForFunction(gridDrawn, { timeout: 60000 });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const before = metricsOf(await cdp.send('Performance.getMetrics'));
    const result = await page.evaluate(scrollAndTime, args);
    const after = metricsOf(await cdp.send('Performance.getMetrics'));
    return { engine: `the program's web view (${engineOf(await page.evaluate(() => navigator.userAgent))})`, ...result, ...mainThread(before, after) };
  } finally {
    await host.kill();
  }
}

try {
  const result = ENGINE === 'program' ? await inProgram() : await inChromium();
  result.goal_fps = GOAL_FPS;
  result.passed = result.slowest_half_second_fps >= GOAL_FPS && result.grid_rows >= 1000;
  console.log(JSON.stringify(result, null, 2));
  process.exitCode = result.passed ? 0 : 1;
} finally {
  server.close();
}
