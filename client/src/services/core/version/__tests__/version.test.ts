import { describe, expect, it } from 'vitest';
import { VersionWatch } from '../VersionWatch';
import { isChunkLoadError } from '../utils/isChunkLoadError';
import { buildInfo } from '../../../../../vite-plugins/versionFile';

describe('stale code', () => {
  it.each([
    ['TypeError: Failed to fetch dynamically imported module: /assets/x.js', true],
    [new Error('error loading dynamically imported module'), true],
    ['Importing a module script failed.', true],
    ['Unable to preload CSS for /assets/a.css', true],
    [{ name: 'ChunkLoadError', message: 'x' }, true],
    ['Loading chunk 42 failed.', true],
    ['loading CHUNK vendors FAILED', true],
    ['Cannot read properties of undefined', false],
    [undefined, false],
  ])('%j → %s', (reason, stale) => {
    expect(isChunkLoadError(reason)).toBe(stale);
  });

  const fetchReturning = (info: object | null) => {
    let calls = 0;
    const impl = (async () => {
      calls++;
      await Promise.resolve();
      return info ? new Response(JSON.stringify(info)) : new Response('', { status: 404 });
    }) as typeof fetch;
    return { impl, calls: () => calls };
  };

  it('offers an update only when the served build differs from the running one; shares one fetch', async () => {
    const running = { version: '1', buildDate: '', buildNumber: '100' };
    const same = fetchReturning(running);
    const watch = new VersionWatch(running, localStorage, same.impl);
    await Promise.all([watch.check(), watch.check(), watch.onChunkError()]);
    expect(same.calls()).toBe(1);
    expect(watch.pending$.value).toBe('missing-chunk');
    expect(JSON.parse(localStorage.getItem('version')!)).toEqual(running);

    const newer = new VersionWatch(running, localStorage, fetchReturning({ ...running, buildNumber: '101' }).impl);
    await newer.check();
    expect(newer.pending$.value).toBe('update');

    const failing = new VersionWatch(running, localStorage, fetchReturning(null).impl);
    await failing.check();
    await failing.onChunkError();
    expect(failing.pending$.value).toBeNull();
  });

  it('each build has its own number unless one is given', () => {
    const info = buildInfo({ TOVU_VERSION: '0.1.0+1' }, new Date('2026-12-15T05:00:00Z'));
    expect(info).toEqual({ version: '0.1.0+1', buildDate: '2026-12-15T05:00:00.000Z', buildNumber: String(Date.parse('2026-12-15T05:00:00Z')) });
    expect(buildInfo({ TOVU_BUILD_NUMBER: '42' }).buildNumber).toBe('42');
  });
});
