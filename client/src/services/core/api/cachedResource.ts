import { Observable, Subject, catchError, distinctUntilChanged, from, of, shareReplay, startWith, switchMap } from 'rxjs';
import { requestOwner } from './requestOwner';

export interface CachedResource<T> {
  stream$: Observable<T>;
  /** Loads again (the refresh trigger). */
  reload(): void;
}

/**
 * Shared data gated on sign-in: a fixed default while signed out; once signed in, one load
 * shared by all subscribers, again on each trigger and whenever the scope changes (another
 * user, or another company for a company's own data), the last value replayed to late comers.
 * `signedIn$` yields the scope's key (falsy: nobody). On a change of scope the default stands
 * from a change between two signed-in scopes until the new scope's data arrives, so nothing of the previous scope is shown as its own.
 */
export function cachedResource<T>(
  signedIn$: Observable<unknown>,
  load: () => Promise<T>,
  fallback: T,
  onError: (error: unknown) => T = () => fallback,
): CachedResource<T> {
  const trigger$ = new Subject<void>();
  let previous: unknown = null;
  const stream$ = signedIn$.pipe(
    distinctUntilChanged(),
    switchMap((scope) => {
      const moved = !!previous && !!scope;
      previous = scope;
      if (!scope) return of(fallback);
      const loads = trigger$.pipe(
        startWith(undefined),
        switchMap(() => from(requestOwner.detached(load)).pipe(catchError((error) => of(onError(error))))),
      );
      return moved ? loads.pipe(startWith(fallback)) : loads;
    }),
    shareReplay({ bufferSize: 1, refCount: false }),
  );
  return { stream$, reload: () => trigger$.next() };
}
