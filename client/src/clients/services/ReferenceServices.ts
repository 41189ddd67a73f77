import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import type { AttractionMethod, Rating, WorkingCondition } from '../types/Client';
import { conditionsList } from '../utils/conditions';

/** Ratings of the tenant (`CLIENT_TICKS`). */
export class RatingsService extends ResourceService<Rating> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/clients/ticks');
  }
}

/** Attraction sources (`CLIENT_ATTRACTION_METHOD`). */
export class AttractionMethodsService extends ResourceService<AttractionMethod> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/attraction_methods');
  }
}

/** Working conditions: templates and the copies linked to clients or orders. */
export class ConditionsService extends ResourceService<WorkingCondition> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/requests/conditions');
  }

  async listConditions(params: Record<string, unknown> = {}): Promise<WorkingCondition[]> {
    return conditionsList((await this.api.get(this.getUrl(), { params: { pageSize: 1000, ...params } })).data);
  }
}

/** Notes on a client's ratings: comments on the rating relation. */
export class RatingNotesService extends ResourceService {
  constructor(api: ApiClient) {
    super(api, 'v1/attachments/comments');
  }

  async notesOf(relationId: number): Promise<{ id: number; body: string; author?: string }[]> {
    const { data } = await this.api.get(this.getUrl(), {
      params: { content_type: 'clienttickrelation', object_id: relationId, skip_error_handling: true, skip_loader: true },
    });
    const list = (Array.isArray(data) ? data : data?.results ?? []) as Record<string, unknown>[];
    return list.map((entry) => ({ id: Number(entry.id), body: String(entry.body ?? ''), author: authorName(entry) }));
  }

  create(relationId: number, body: string) {
    return this.post({ content_type: 'clienttickrelation', object_id: relationId, body }, { params: { skip_error_handling: true } });
  }
}

function authorName(entry: Record<string, unknown>): string | undefined {
  const author = (entry.author ?? entry.created_by ?? entry.user) as Record<string, unknown> | string | undefined;
  if (!author) return undefined;
  if (typeof author === 'string') return author;
  const name = [author.first_name, author.last_name].filter(Boolean).join(' ');
  return name || (author.username as string | undefined) || (author.email as string | undefined);
}
