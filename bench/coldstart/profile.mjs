// Where a cold start's time goes inside the program: one launch, a DevTools trace
// from the moment the page can be attached until the sign-in form is drawn, summed
// up as the main thread's busiest task kinds and the hottest functions (self time).
//   node profile.mjs <tovu binary> <service URL> [trace.json]
// Runs under the X display in $DISPLAY, in a fresh profile each time.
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

const [binary, serviceUrl, traceFile] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function formDrawn() {
  return new Promise((resolve) => {
    const check = () => {
      const splash = document.querySelector('[data-testid="boot-splash"]');
      const field = document.querySelector('input[type="password"]');
      const opacity = splash ? Number(getComputedStyle(splash).opacity) : 0;
      if (field && field.offsetParent && opacity <= 0.1) resolve(performance.now());
      else requestAnimationFrame(check);
    };
    check();
  });
}

function summarise(events) {
  const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
  const onMain = events.filter((e) => main && e.pid === main.pid && e.tid === main.tid);
  const byName = new Map();
  for (const e of onMain) {
    if (e.ph !== 'X' || !e.dur) continue;
    byName.set(e.name, (byName.get(e.name) ?? 0) + e.dur / 1000);
  }
  const kinds = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 25);
  // Self time per function from the sampled profile.
  const nodes = new Map();
  const self = new Map();
  for (const e of events) {
    if (e.name !== 'ProfileChunk') continue;
    const chunk = e.args.data.cpuProfile ?? {};
    for (const node of chunk.nodes ?? []) nodes.set(node.id, node.callFrame);
    const deltas = e.args.data.timeDeltas ?? [];
    (chunk.samples ?? []).forEach((id, i) => {
      const frame = nodes.get(id);
      if (!frame) return;
      const key = `${frame.functionName || '(anonymous)'} ${String(frame.url ?? '').replace(/^.*\//, '')}:${frame.lineNumber ?? ''}`;
      self.set(key, (self.get(key) ?? 0) + (deltas[i] ?? 0) / 1000);
    });
  }
  const byFile = new Map();
  for (const [key, ms] of self) {
    const file = key.split(' ').slice(1).join(' ').replace(/:\d*$/, '') || '(engine)';
    byFile.set(file, (byFile.get(file) ?? 0) + ms);
  }
  const top = (map, n) => [...map].sort((a, b) => b[1] - a[1]).slice(0, n).map(([k, v]) => `${v.toFixed(1).padStart(8)}  ${k}`);
  return ['main thread, by event (ms, nested events counted in each):', ...top(new Map(kinds), 25),
    '', 'sampled self time by file (ms):', ...top(byFile, 12),
    '', 'sampled self time by function (ms):', ...top(self, 30)].join('\n');
}

const root = await mkdtemp(path.join(os.tmpdir(), 'tovu-profile-'));
const env = await environment(root);
const port = await freePort();
const started = Date.now();
const child = spawn(binary, ['--api-url', serviceUrl], {
  env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` },
  stdio: 'ignore', detached: true,
});
let browser;
try {
  for (;;) {
    try { if ((await fetch(`http://127.0.0.1:${port}/json/version`)).ok) break; } catch { /* not yet */ }
    await sleep(10);
  }
  browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
  let page;
  while (!(page = (await browser.pages()).find((p) => !p.url().startsWith('devtools')))) await sleep(10);
  // PROFILE_RELOAD=1 traces a reload instead, to see the boot from its first byte (the
  // engine then has the scripts compiled already, so evaluation looks cheaper than cold).
  if (process.env.PROFILE_RELOAD) await page.evaluate(formDrawn);
  await page.tracing.start({
    categories: ['devtools.timeline', 'v8.execute', 'blink.user_timing', 'disabled-by-default-v8.cpu_profiler', 'disabled-by-default-devtools.timeline', 'v8'],
  });
  const attached = Date.now() - started;
  if (process.env.PROFILE_RELOAD) await page.reload({ waitUntil: 'domcontentloaded' });
  const drawn = await page.evaluate(formDrawn);
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  const marks = await page.evaluate(() => ({
    origin: performance.timeOrigin,
    marks: performance.getEntriesByType('mark').map((m) => `${Math.round(m.startTime)} ${m.name}`),
    paints: performance.getEntriesByType('paint').map((m) => `${Math.round(m.startTime)} ${m.name}`),
    dcl: Math.round(performance.getEntriesByType('navigation')[0]?.domContentLoadedEventEnd ?? 0),
    generatedStyles: document.querySelectorAll('style[data-css-hash]').length,
  }));
  if (traceFile) await writeFile(traceFile, JSON.stringify(trace));
  console.log(`attached ${attached} ms after start; navigation ${Math.round(marks.origin - started)} ms after start;`
    + ` DOMContentLoaded ${marks.dcl}, form drawn ${Math.round(drawn)} ms after navigation;`
    + ` ${marks.generatedStyles} component style sheets generated in the page`);
  console.log([...marks.paints, ...marks.marks].join('\n'));
  console.log(summarise(trace.traceEvents));
} finally {
  await browser?.disconnect().catch(() => {});
  try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
  await rm(root, { recursive: true, force: true });
}
