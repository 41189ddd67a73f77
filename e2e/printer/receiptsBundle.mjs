// Puts fixtures/receiptsUnderTest.ts (the receipt encoder and the command call)
// into the program's page, bundled like the host suite's bridge fixture.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildBridgeBundle } from '../host/bridgeBundle.mjs';

const entry = path.join(path.dirname(fileURLToPath(import.meta.url)), 'fixtures/receiptsUnderTest.ts');

let bundle;
export async function installReceipts(page) {
  bundle ??= await buildBridgeBundle(entry);
  await page.evaluate(bundle);
  await page.waitForFunction(() => '__receiptsUnderTest' in window && window.desktopAPI?.printer);
}
