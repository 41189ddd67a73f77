import type { Observable } from 'rxjs';

/**
 * The value a replaying stream hands a new subscriber at once, or `fallback` when it has none
 * yet. State seeded with it is right on the first render instead of one render later.
 */
export function replayedValue<T, F>(source: Observable<T>, fallback: F): T | F {
  let value: T | F = fallback;
  source.subscribe((next) => (value = next)).unsubscribe();
  return value;
}
