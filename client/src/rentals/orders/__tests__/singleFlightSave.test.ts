import { describe, expect, it } from 'vitest';
import { SingleFlightSave } from '../services/SingleFlightSave';

type Result = { ok: boolean; run: number };

/** A save whose runs finish when the test says so. */
function harness() {
  let revision = 0;
  const pending: Array<(ok: boolean) => void> = [];
  let runs = 0;
  const gate = new SingleFlightSave<Result>(
    () => {
      const run = ++runs;
      return new Promise<Result>((resolve) => pending.push((ok) => resolve({ ok, run })));
    },
    () => revision,
  );
  const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
  return {
    gate,
    edit: () => void revision++,
    finish: async (ok = true) => {
      await flush();
      pending.shift()!(ok);
      await flush();
    },
    runs: () => runs,
  };
}

describe('SingleFlightSave', () => {
  it('two quick requests without edits share one save', async () => {
    const h = harness();
    const first = h.gate.request();
    const second = h.gate.request();
    await h.finish();
    expect(await first).toEqual({ ok: true, run: 1 });
    expect(await second).toEqual({ ok: true, run: 1 });
    expect(h.runs()).toBe(1);
  });

  it('a request after an edit during the save waits for a save of its own', async () => {
    const h = harness();
    const first = h.gate.request();
    h.edit();
    const second = h.gate.request();
    const third = h.gate.request();
    await h.finish();
    expect(await first).toEqual({ ok: true, run: 1 });
    expect(h.gate.busy).toBe(true);
    await h.finish();
    expect(await second).toEqual({ ok: true, run: 2 });
    expect(await third).toEqual({ ok: true, run: 2 });
    expect(h.runs()).toBe(2);
  });

  it('a failed save is not followed by a second one: the caller sees the failure', async () => {
    const h = harness();
    const first = h.gate.request();
    h.edit();
    const second = h.gate.request();
    await h.finish(false);
    expect(await first).toEqual({ ok: false, run: 1 });
    expect(await second).toEqual({ ok: false, run: 1 });
    expect(h.gate.busy).toBe(false);
  });

  it('a request after the save ended starts a new one', async () => {
    const h = harness();
    const first = h.gate.request();
    await h.finish();
    await first;
    const next = h.gate.request();
    await h.finish();
    expect(await next).toEqual({ ok: true, run: 2 });
  });
});
