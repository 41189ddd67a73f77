import type { Profile, Tenant } from '../session/types/sessionTypes';
import { crashEnvironment, isIgnoredCrash, tenantScope, userScope, type ReportScope } from './utils/crashReportScope';

/** What a crash-reporting backend must offer; none is attached while the project key is empty. */
export interface CrashSink {
  init(options: { dsn: string; environment: string; release: string; tags: Record<string, string> }): void;
  captureException(error: unknown): void;
  setUser(user: Record<string, unknown> | null): void;
  setScope(name: string, scope: ReportScope | null): void;
  setTag(name: string, value: string | number | undefined): void;
}

const RELEASE_VERSION = '2.0.7';

/** Crash reporting, switched off (every call a no-op) while its key is empty. */
export class CrashReporting {
  private sink: CrashSink | null = null;

  init(key: string, runtime: 'desktop' | 'webview' | 'browser', sink: CrashSink | null): void {
    if (!key || !sink) return;
    this.sink = sink;
    sink.init({
      dsn: key,
      environment: crashEnvironment(window.location.hostname),
      release: `tovu@${RELEASE_VERSION}`,
      tags: { runtime, 'app.version': RELEASE_VERSION },
    });
  }

  get enabled(): boolean {
    return this.sink !== null;
  }

  capture(error: unknown): void {
    if (this.sink && !isIgnoredCrash(error)) this.sink.captureException(error);
  }

  setProfile(profile: Profile | null, groupType?: string): void {
    if (!this.sink) return;
    if (!profile) {
      this.sink.setUser(null);
      this.sink.setScope('account', null);
      return;
    }
    const scope = userScope(profile, groupType);
    this.sink.setUser(scope.user);
    this.sink.setScope('account', scope);
  }

  setTenant(tenant: Tenant | null): void {
    if (this.sink && tenant) this.sink.setScope('tenant', tenantScope(tenant));
  }

  setPoint(point: { id: number; name?: string } | null): void {
    if (!this.sink) return;
    this.sink.setTag('point.id', point?.id);
    if (point?.name) this.sink.setTag('point.name', point.name);
  }
}
