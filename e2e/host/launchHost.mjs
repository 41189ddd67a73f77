// Starts the desktop program (build/host/tovu) under an X display with remote
// debugging on a free port and connects puppeteer to its window's page.
// Every launch gets its own HOME and XDG folders, hence its own data folder and
// single-instance key, so parallel or leftover runs never meet.
//
//   const host = await launchHost({ args: ['--api-url', url] });
//   await host.page.evaluate(...);
//   await host.kill();
import { spawn } from 'node:child_process';
import { mkdtemp, mkdir, rm } from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const hostBinary = process.env.TOVU_HOST_BINARY ?? path.join(repoRoot, 'build/host/tovu');
export const appOrigin = 'tovu-app://localhost';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts Xvfb on the first free display; resolves with { display, stop }.
export async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    detached: true,
  });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${text.trim()}`);
      }
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  return {
    display,
    stop: async () => {
      if (xvfb.exitCode !== null) return;
      const exited = new Promise((resolve) => xvfb.once('exit', resolve));
      try { process.kill(-xvfb.pid, 'SIGTERM'); } catch { /* already gone */ }
      await Promise.race([exited, sleep(3000)]);
    },
  };
}

export async function isolatedEnvironment(root, display) {
  const dirs = {
    HOME: path.join(root, 'home'),
    XDG_DATA_HOME: path.join(root, 'data'),
    XDG_CONFIG_HOME: path.join(root, 'config'),
    XDG_CACHE_HOME: path.join(root, 'cache'),
    XDG_RUNTIME_DIR: path.join(root, 'runtime'),
    TMPDIR: path.join(root, 'tmp'),
  };
  for (const dir of Object.values(dirs)) await mkdir(dir, { recursive: true, mode: 0o700 });
  return {
    ...process.env,
    ...dirs,
    DISPLAY: display,
    QT_QPA_PLATFORM: 'xcb',
    QTWEBENGINE_DISABLE_SANDBOX: '1',
    QTWEBENGINE_CHROMIUM_FLAGS: '--disable-gpu --disable-dev-shm-usage',
    TOVU_API_URL: '',
  };
}

async function waitFor(what, check, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch { /* not yet */ }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

export function stopProcessGroup(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const exited = new Promise((resolve) => child.once('exit', resolve));
  try { process.kill(-child.pid, 'SIGTERM'); } catch { return Promise.resolve(); }
  return Promise.race([exited, sleep(graceMs)]).then(() => {
    if (child.exitCode === null && child.signalCode === null) {
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
      return exited;
    }
  });
}

/**
 * Connects puppeteer to the page of a program started with remote debugging on
 * `port`; `exited` rejects when the program ends first. Resolves with { browser, page }.
 */
export async function attachPage(port, exited, timeoutMs = 45000) {
  const browserURL = `http://127.0.0.1:${port}`;
  await Promise.race([
    waitFor('remote debugging', async () => (await fetch(`${browserURL}/json/version`)).ok, timeoutMs),
    exited,
  ]);
  const browser = await puppeteer.connect({ browserURL, defaultViewport: null, protocolTimeout: timeoutMs });
  try {
    const page = await Promise.race([
      waitFor('the application page', async () =>
        (await browser.pages()).find((p) => p.url().startsWith(appOrigin)), timeoutMs),
      exited,
    ]);
    await page.waitForFunction(() => document.readyState === 'complete' && '__TOVU_IPC__' in window,
      { timeout: timeoutMs });
    return { browser, page };
  } catch (error) {
    await browser.disconnect().catch(() => {});
    throw error;
  }
}

/**
 * Launches the program and connects to its page.
 * options: args (extra command-line arguments), env (extra environment),
 * display (X display; default $DISPLAY, or a private Xvfb), timeoutMs,
 * root (a folder for HOME and the XDG folders to reuse across launches, e.g. to
 * check what persists; it is then left in place).
 * Returns { browser, page, kill, exited, pid, env, root, output, runSecond };
 * `exited` resolves with the exit code when the program ends by itself.
 */
export async function launchHost({ args = [], env = {}, display, timeoutMs = 45000, root: givenRoot } = {}) {
  const root = givenRoot ?? await mkdtemp(path.join(os.tmpdir(), 'tovu-host-'));
  let xvfb = null;
  let child = null;
  let browser = null;
  let output = '';
  const kill = async () => {
    if (browser) await browser.disconnect().catch(() => {});
    await stopProcessGroup(child);
    if (xvfb) await xvfb.stop();
    if (!givenRoot) await rm(root, { recursive: true, force: true }).catch(() => {});
  };
  try {
    if (!display && !process.env.DISPLAY) xvfb = await startXvfb();
    const baseEnv = { ...(await isolatedEnvironment(root, display ?? xvfb?.display ?? process.env.DISPLAY)), ...env };
    const port = await freePort();
    child = spawn(hostBinary, args, {
      env: { ...baseEnv, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` },
      stdio: ['ignore', 'pipe', 'pipe'],
      detached: true,
    });
    child.stdout.on('data', (chunk) => { output += chunk; });
    child.stderr.on('data', (chunk) => { output += chunk; });
    // TOVU_DEBUG_HOST=1 shows the program's log as it runs.
    if (process.env.TOVU_DEBUG_HOST) child.stderr.on('data', (chunk) => process.stderr.write(chunk));
    const exitCode = new Promise((resolve) => child.once('exit', (code, signal) => resolve(code ?? signal)));
    const exited = exitCode.then((code) => { throw new Error(`tovu exited early with ${code}:\n${output}`); });
    exited.catch(() => {});
    let page;
    ({ browser, page } = await attachPage(port, exited, timeoutMs));

    // A later launch with the same user folders: it should hand over and exit.
    const runSecond = (secondArgs = [], { timeoutMs: secondTimeout = 15000 } = {}) =>
      new Promise((resolve, reject) => {
        const second = spawn(hostBinary, secondArgs, { env: baseEnv, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
        let text = '';
        second.stdout.on('data', (chunk) => { text += chunk; });
        second.stderr.on('data', (chunk) => { text += chunk; });
        const timer = setTimeout(() => {
          stopProcessGroup(second, 500);
          reject(new Error(`second launch did not exit within ${secondTimeout} ms:\n${text}`));
        }, secondTimeout);
        second.on('exit', (code) => { clearTimeout(timer); resolve({ code, output: text }); });
      });

    return { browser, page, kill, exited: exitCode, pid: child.pid, env: baseEnv, root, output: () => output, runSecond };
  } catch (error) {
    await kill();
    throw error;
  }
}
