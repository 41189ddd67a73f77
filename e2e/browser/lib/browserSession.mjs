// Debian's Chromium driven by playwright-core, against the built client and the real service.
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { env } from './environment.mjs';
import { startStaticServer } from './staticServer.mjs';

const CHROMIUM = process.env.TOVU_CHROMIUM ?? '/usr/bin/chromium';
const FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

/** A fresh browser profile and page on the served client; `close` tears everything down. */
export async function openClient() {
  const site = await startStaticServer({
    root: env.clientDist,
    port: env.pagePort,
    config: { apiUrl: env.apiUrl, accountOrigin: 'https://app.tovu.cloud', version: 'e2e', testHooks: true },
  });
  const userDataDir = await mkdtemp(path.join(os.tmpdir(), 'tovu-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
    viewport: { width: 1280, height: 800 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.setDefaultTimeout(20000);
  const close = async () => {
    await context.close().catch(() => {});
    await site.close();
    await rm(userDataDir, { recursive: true, force: true });
  };
  return { page, context, site, close };
}

/** Signs in through the sign-in screen and waits for the home screen. */
export async function signIn(page, origin, { email, password } = env.demo) {
  await page.goto(`${origin}/auth`);
  await page.locator('#username').fill(email);
  await page.locator('#password').fill(password);
  await page.getByTestId('sign-in-submit').click();
  await page.getByTestId('home').waitFor();
}

/**
 * A served client and browser for the tests of the current suite: opened before them, closed
 * after them. The returned object is filled in once they start.
 */
export function useClient(before, after) {
  const client = {};
  before(async () => Object.assign(client, await openClient()));
  after(async () => client.close?.());
  return client;
}
