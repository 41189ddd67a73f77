// The client's price engine in Debian's headless Chromium on the benchmark order.
//   node bench/pricing/browserBench.mjs <engine bundle (iife, global TovuPricing)> <order json>
// Prints one JSON object with the timings in milliseconds.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../e2e/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [bundlePath, orderPath] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.goto('about:blank');
  await page.addScriptTag({ content: readFileSync(bundlePath, 'utf8') });
  const order = JSON.parse(readFileSync(orderPath, 'utf8'));
  const result = await page.evaluate(
    ({ order, warmup, runs }) => {
      const { priceOrder, periodForAmount } = window.TovuPricing;
      for (let i = 0; i < warmup; i += 1) priceOrder(order);
      const times = [];
      for (let i = 0; i < runs; i += 1) {
        const started = performance.now();
        priceOrder(order);
        times.push(performance.now() - started);
      }
      times.sort((a, b) => a - b);
      const started = performance.now();
      periodForAmount(order, {}, '20000000');
      const periodMs = performance.now() - started;
      return {
        userAgent: navigator.userAgent,
        runs,
        medianMs: times[Math.floor(runs / 2)],
        p95Ms: times[Math.floor(runs * 0.95)],
        meanMs: times.reduce((sum, time) => sum + time, 0) / runs,
        periodForAmountMs: periodMs,
        priceDiscount: priceOrder(order).priceDiscount,
      };
    },
    { order, warmup: 200, runs: Number(process.env.RUNS ?? 1000) },
  );
  process.stdout.write(`${JSON.stringify(result)}\n`);
} finally {
  await browser.close();
}
