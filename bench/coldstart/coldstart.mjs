// Cold start, side by side: the program (build/host/tovu, pointed at a real
// service, signed out) against the same engine showing a bare page, both under
// the X display in $DISPLAY. Time from process start to the sign-in form drawn
// (its password field laid out and no boot splash over it), or, for the bare
// page, to its first frame after load. Runs alternate; one warm-up launch of
// each is not counted. Prints a JSON report.
//   node coldstart.mjs <bare-page binary> <tovu binary> <service URL> [runs]
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { environment, freePort } from './programEnv.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../e2e/package.json'));
const puppeteer = require('puppeteer-core');

const [bareBinary, tovuBinary, serviceUrl, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const BARE_PAGE = `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>bare</title>
<style>body{font:14px sans-serif;display:flex;align-items:center;justify-content:center;height:100vh;margin:0}</style>
</head><body><form><p>E-mail <input name="username"></p><p>Пароль <input type="password" name="password"></p>
<button>Войти</button></form>
<script>requestAnimationFrame(() => requestAnimationFrame(() => { window.__drawnAt = Date.now(); }));</script>
</body></html>`;

// In the page: the moment (epoch ms) the sign-in form is first seen drawn, watched
// frame by frame, with the boot's visible steps on the way (epoch ms).
function watchSignInForm() {
  const steps = [];
  let last = '';
  const state = () => {
    const splash = document.querySelector('[data-testid="boot-splash"]');
    const field = document.querySelector('input[type="password"]');
    return {
      splash: splash ? (splash.classList.contains('boot-splash-hidden') ? 'fading' : 'shown') : 'none',
      opacity: splash ? Number(getComputedStyle(splash).opacity) : 0,
      form: !!field && !!field.offsetParent,
    };
  };
  return new Promise((resolve) => {
    const check = () => {
      const now = state();
      const key = `splash ${now.splash}, form ${now.form ? 'laid out' : 'absent'}`;
      if (key !== last) steps.push({ at: Date.now(), step: key });
      last = key;
      if (now.form && now.opacity <= 0.1) resolve({ at: Date.now(), already: steps.length === 1, steps });
      else requestAnimationFrame(check);
    };
    check();
  });
}

// In the page: where the time went, from the engine's own timings.
function pageTimings() {
  const nav = performance.getEntriesByType('navigation')[0];
  const paints = Object.fromEntries(performance.getEntriesByType('paint').map((p) => [p.name, p.startTime]));
  const resources = performance.getEntriesByType('resource').map((r) => ({
    name: r.name.replace(location.origin, ''), start: Math.round(r.startTime), end: Math.round(r.responseEnd),
  }));
  return {
    timeOrigin: performance.timeOrigin,
    responseEnd: nav && Math.round(nav.responseEnd),
    domContentLoaded: nav && Math.round(nav.domContentLoadedEventEnd),
    load: nav && Math.round(nav.loadEventEnd),
    firstContentfulPaint: paints['first-contentful-paint'] && Math.round(paints['first-contentful-paint']),
    resources,
    marks: performance.getEntriesByType('mark').map((m) => ({ name: m.name, at: Math.round(m.startTime) })),
    // Interface component styles built in the page at start (prepared ones are not counted).
    generatedStyles: document.querySelectorAll('style[data-css-hash]').length,
  };
}

async function launch(binary, args, env, watch) {
  const port = await freePort();
  const started = Date.now();
  const child = spawn(binary, args, {
    env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }, stdio: 'ignore', detached: true,
  });
  let browser;
  try {
    for (let i = 0; ; i += 1) {
      try {
        if ((await fetch(`http://127.0.0.1:${port}/json/version`)).ok) break;
      } catch { /* not yet */ }
      if (i > 3000) throw new Error('no remote debugging');
      await sleep(10);
    }
    browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
    let page;
    while (!(page = (await browser.pages()).find((p) => !p.url().startsWith('devtools')))) await sleep(10);
    const attached = Date.now() - started;
    // COLDSTART_TRACE=1 prints when each request of the page starts and ends.
    if (process.env.COLDSTART_TRACE) {
      page.on('request', (r) => console.error(`${Date.now() - started} start ${r.url()}`));
      page.on('requestfinished', (r) => console.error(`${Date.now() - started} end ${r.url()}`));
      page.on('console', (m) => console.error(`${Date.now() - started} console ${m.text()}`));
    }
    const seen = await watch(page);
    const timings = await page.evaluate(pageTimings);
    return { ms: seen.at - started, steps: seen.steps?.map(({ at, step }) => `${at - started} ms: ${step}`), attachedMs: attached, late: seen.already, startToNavigation: Math.round(timings.timeOrigin - started), timings };
  } finally {
    await browser?.disconnect().catch(() => {});
    try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
    await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const root = await mkdtemp(path.join(os.tmpdir(), 'tovu-coldstart-'));
try {
  const barePage = path.join(root, 'bare.html');
  await writeFile(barePage, BARE_PAGE);
  const programs = {
    bare: {
      env: await environment(path.join(root, 'bare')),
      run: (env) => launch(bareBinary, [barePage], env, async (page) => {
        await page.waitForFunction(() => window.__drawnAt, { polling: 10, timeout: 30000 });
        return { at: await page.evaluate(() => window.__drawnAt), already: false };
      }),
    },
    tovu: {
      env: await environment(path.join(root, 'tovu')),
      run: (env) => launch(tovuBinary, ['--api-url', serviceUrl], env, (page) =>
        page.evaluate(watchSignInForm)),
    },
  };
  const results = { bare: [], tovu: [] };
  for (let i = -1; i < runs; i += 1) {
    for (const name of ['bare', 'tovu']) {
      const outcome = await programs[name].run(programs[name].env);
      if (i >= 0) results[name].push(outcome);
      await sleep(300);
    }
  }
  const summary = Object.fromEntries(Object.entries(results).map(([name, list]) => {
    const ms = list.map((r) => r.ms);
    return [name, { runs: ms, median: median(ms), min: Math.min(...ms), max: Math.max(...ms),
      startToNavigationMedian: median(list.map((r) => r.startToNavigation)), late: list.filter((r) => r.late).length }];
  }));
  const tovuSample = [...results.tovu].sort((a, b) => a.ms - b.ms)[Math.floor(results.tovu.length / 2)];
  console.log(JSON.stringify({ summary, tovuSample }, null, 2));
} finally {
  await rm(root, { recursive: true, force: true });
}
