import type { Observable } from 'rxjs';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { cachedResource } from '../../../services/core/api/cachedResource';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { Agent, AgentFields } from '../types/Agent';

const NO_AGENTS: readonly Agent[] = Object.freeze([]);

/** The tenant's agents (`v1/crm/agents`): one shared list after sign-in, reloaded after each change made here. */
export class AgentsService extends ResourceService<Agent> {
  readonly agents$: Observable<readonly Agent[]>;
  private readonly all;

  constructor(api: ApiClient, signedIn$: Observable<unknown>) {
    super(api, 'v1/crm/agents');
    this.all = cachedResource<readonly Agent[]>(signedIn$, async () => (await fetchAllPages<Agent>(api, this.getUrl())).results, NO_AGENTS);
    this.agents$ = this.all.stream$;
  }

  reload(): void {
    this.all.reload();
  }

  override async post(fields: AgentFields): Promise<Agent> {
    const agent = await super.post(fields);
    this.reload();
    return agent;
  }
}
