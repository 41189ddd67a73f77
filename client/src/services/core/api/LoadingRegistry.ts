import { BehaviorSubject, Observable, debounceTime } from 'rxjs';

export interface LoadingEntry {
  url: string;
  skip: boolean;
}

/** Requests in flight, for the top progress bar. */
export class LoadingRegistry {
  private readonly entries$ = new BehaviorSubject<LoadingEntry[]>([]);

  /** Delivered only once the list has been still for 100 ms, so bursts do not flicker. */
  readonly loading$: Observable<LoadingEntry[]> = this.entries$.pipe(debounceTime(100));

  setLoading(url: string, skip = false): void {
    this.entries$.next([...this.entries$.value, { url, skip }]);
  }

  removeLoading(url: string): void {
    const current = this.entries$.value;
    const next = current.filter((entry) => entry.url !== url);
    if (next.length !== current.length) this.entries$.next(next);
  }

  get current(): LoadingEntry[] {
    return this.entries$.value;
  }
}
