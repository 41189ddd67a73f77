const DEFAULT_WAIT_SECONDS = 5;
const MAX_WAIT_MS = 60_000;

/** Seconds to wait after a 429: the `retry-after` header, else the trailing number of `detail`. */
export function throttleWaitSeconds(retryAfter: unknown, detail: unknown): number {
  const header = typeof retryAfter === 'string' && retryAfter.trim() !== '' ? Number(retryAfter) : NaN;
  if (Number.isFinite(header) && header > 0) return header;
  if (typeof detail === 'string') {
    const match = /(\d+)\D*$/.exec(detail);
    if (match) return Number(match[1]);
  }
  return DEFAULT_WAIT_SECONDS;
}

/** Milliseconds to wait before re-sending a throttled request, with up to 1 s of jitter. */
export function throttleDelay(retryAfter: unknown, detail: unknown, random: () => number = Math.random): number {
  const seconds = throttleWaitSeconds(retryAfter, detail);
  return Math.min(seconds * 1000, MAX_WAIT_MS) + Math.floor(random() * 1000);
}
