import { Observable, Subject, catchError, distinctUntilChanged, from, of, shareReplay, startWith, switchMap } from 'rxjs';

export interface CachedResource<T> {
  stream$: Observable<T>;
  /** Loads again (the refresh trigger). */
  reload(): void;
}

/**
 * Shared data gated on sign-in: a fixed default while signed out; once signed in, one load
 * shared by all subscribers, again on each trigger and whenever another user signs in, the
 * last value replayed to late comers. `signedIn$` yields the signed-in user (falsy: nobody).
 */
export function cachedResource<T>(
  signedIn$: Observable<unknown>,
  load: () => Promise<T>,
  fallback: T,
  onError: (error: unknown) => T = () => fallback,
): CachedResource<T> {
  const trigger$ = new Subject<void>();
  const stream$ = signedIn$.pipe(
    distinctUntilChanged(),
    switchMap((user) =>
      user
        ? trigger$.pipe(
            startWith(undefined),
            switchMap(() => from(load()).pipe(catchError((error) => of(onError(error))))),
          )
        : of(fallback),
    ),
    shareReplay({ bufferSize: 1, refCount: false }),
  );
  return { stream$, reload: () => trigger$.next() };
}
