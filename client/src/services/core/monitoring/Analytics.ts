import type { Profile, Tenant } from '../session/types/sessionTypes';
import { displayName } from '../session/utils/displayName';

/** What an analytics backend must offer; none is attached while the project key is empty. */
export interface AnalyticsSink {
  init(key: string, userId: string, properties: Record<string, unknown>): Promise<void>;
  track(event: string, properties?: Record<string, unknown>): void;
}

type Queued = { event: string; properties?: Record<string, unknown> };

export function analyticsUserId(tenant: Pick<Tenant, 'id' | 'name'>): string {
  return `${tenant.name}_id:${tenant.id}`;
}

export function analyticsUserProperties(tenant: Tenant, profile: Profile, staffCount = 0, hasCars = false): Record<string, unknown> {
  const role = profile.is_superuser ? 'superuser' : profile.is_staff ? 'staff' : profile.is_sublease ? 'sublease' : 'viewer';
  return {
    tenant_id: tenant.id,
    tenant_name: tenant.name,
    country: tenant.country,
    currency: tenant.currency,
    type_code: tenant.type_code,
    staff_count: staffCount,
    has_cars: hasCars,
    user_id: profile.id,
    user_name: displayName(profile),
    is_superuser: !!profile.is_superuser,
    is_staff: !!profile.is_staff,
    is_sublease: !!profile.is_sublease,
    user_role: role,
  };
}

/** Product analytics: events queue until it starts; with an empty key it never starts. */
export class Analytics {
  private queue: Queued[] = [];
  private sink: AnalyticsSink | null = null;
  private started = false;

  async start(key: string, tenant: Tenant, profile: Profile, sink: AnalyticsSink | null): Promise<void> {
    if (this.started) return;
    this.started = true;
    if (!key || !sink) {
      this.queue = [];
      return;
    }
    await sink.init(key, analyticsUserId(tenant), analyticsUserProperties(tenant, profile));
    this.sink = sink;
    const queued = this.queue;
    this.queue = [];
    queued.forEach(({ event, properties }) => sink.track(event, properties));
  }

  track(event: string, properties?: Record<string, unknown>): void {
    if (this.sink) this.sink.track(event, properties);
    else if (!this.started) this.queue.push({ event, properties });
  }
}
