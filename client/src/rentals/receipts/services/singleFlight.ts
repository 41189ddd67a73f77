/** Wraps `run` so that a call while one is running returns the running one (a double click prints once). */
export function singleFlight<A extends unknown[], R>(run: (...args: A) => Promise<R>): (...args: A) => Promise<R> {
  let running: Promise<R> | null = null;
  return (...args: A) => {
    running ??= Promise.resolve()
      .then(() => run(...args))
      .finally(() => {
        running = null;
      });
    return running;
  };
}
