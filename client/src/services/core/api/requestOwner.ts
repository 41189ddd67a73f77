/** Tells whether whoever asked for a request still wants its answer. */
export type OwnerCheck = () => boolean;

let detachedDepth = 0;
let screenProbe: (() => OwnerCheck | undefined) | undefined;

/**
 * Who a request is for, so that retries after a lost connection end with their asker: a
 * screen's requests end when that screen is left; shared data (settings, users, ...) is
 * asked for detached from any screen and ends only with the session.
 */
export const requestOwner = {
  /** The shell registers how to recognise the screen in front (and whether it is still there). */
  setScreenProbe(probe: (() => OwnerCheck | undefined) | undefined): void {
    screenProbe = probe;
  },
  /** Runs `ask` (synchronously) with the requests it starts tied to no screen. */
  detached<T>(ask: () => T): T {
    detachedDepth++;
    try {
      return ask();
    } finally {
      detachedDepth--;
    }
  },
  /** The owner of a request started now: null when detached, undefined when unknown. */
  capture(): OwnerCheck | null | undefined {
    return detachedDepth ? null : screenProbe?.();
  },
};
