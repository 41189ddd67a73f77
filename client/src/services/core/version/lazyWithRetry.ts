import { lazy, type ComponentType } from 'react';

/** Loads a screen's code, trying 3 times 500 ms apart; the first failure triggers `onFailure`. */
export function lazyWithRetry<T extends ComponentType<any>>(
  load: () => Promise<{ default: T }>,
  onFailure: (error: unknown) => void,
  attempts = 3,
  pauseMs = 500,
) {
  return lazy(async () => {
    let lastError: unknown;
    for (let attempt = 0; attempt < attempts; attempt++) {
      try {
        return await load();
      } catch (error) {
        if (attempt === 0) onFailure(error);
        lastError = error;
        if (attempt < attempts - 1) await new Promise((resolve) => setTimeout(resolve, pauseMs));
      }
    }
    throw lastError;
  });
}
