import { BehaviorSubject, distinctUntilChanged } from 'rxjs';

/** Raised while a signed-in user has no tenant to work in. */
export class TenantRequirement {
  private readonly state$ = new BehaviorSubject(false);
  readonly required$ = this.state$.pipe(distinctUntilChanged());

  get required(): boolean {
    return this.state$.value;
  }

  require(): void {
    if (!this.state$.value) this.state$.next(true);
  }

  clear(): void {
    if (this.state$.value) this.state$.next(false);
  }
}
