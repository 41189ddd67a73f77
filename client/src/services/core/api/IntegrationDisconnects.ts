import { Subject } from 'rxjs';

/** Integrations the service reported as disconnected (their access key is no longer valid). */
export class IntegrationDisconnects {
  private readonly reports$ = new Subject<unknown>();
  readonly disconnected$ = this.reports$.asObservable();

  report(integration: unknown): void {
    this.reports$.next(integration);
  }
}
