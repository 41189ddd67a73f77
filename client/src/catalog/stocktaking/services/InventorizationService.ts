import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { PagedList, QueryParams } from '../../../services/core/api/types/apiTypes';
import type { CheckAttachments } from './checkAttachments';
import type { CheckBody, InventorizationCheck, OrderCheckLine, ReportRow, StateCount, TasklistUnit } from './inventorizationTypes';

/** Condition checks of units: the history, the checklist, the state counts and the report. */
export class InventorizationService extends ResourceService<InventorizationCheck> {
  constructor(
    api: ApiClient,
    private readonly attachments: CheckAttachments,
  ) {
    super(api, 'v1/crm/inventorizations');
  }

  /** One page of checks; with `image` the page's attached files come in one more request. */
  override async list(params?: QueryParams, options: { image?: boolean } = {}): Promise<PagedList<InventorizationCheck>> {
    const page = await super.list(params);
    if (!options.image || page.results.length === 0) return page;
    const files = await this.attachments.forChecks(page.results.map((check) => check.id));
    return { ...page, results: page.results.map((check) => ({ ...check, images: files.get(check.id) ?? [] })) };
  }

  create(body: CheckBody): Promise<InventorizationCheck> {
    return this.post(body);
  }

  async bulkCreate(requestId: number, inventories: OrderCheckLine[]): Promise<unknown> {
    return (await this.api.post(this.getUrl('bulk_create'), { request_id: requestId, inventories })).data;
  }

  async taskList(params: QueryParams): Promise<PagedList<TasklistUnit>> {
    return (await this.api.get<PagedList<TasklistUnit>>(this.getUrl('tasklist'), { params })).data;
  }

  async listStates(params: QueryParams): Promise<StateCount[]> {
    const { data } = await this.api.get<StateCount[] | PagedList<StateCount>>(this.getUrl('states'), { params: { ...params, skip_loader: true } });
    return Array.isArray(data) ? data : (data?.results ?? []);
  }

  async report(params: QueryParams): Promise<ReportRow[]> {
    const { data } = await this.api.get<ReportRow[] | PagedList<ReportRow>>('/v1/crm/metrics/inventorizations/', { params });
    return Array.isArray(data) ? data : (data?.results ?? []);
  }

  /** Marks a unit washed or not, keeping its other extra values. */
  async setWashed(unitId: number, extra: Record<string, unknown>): Promise<unknown> {
    return (await this.api.patch(`/v1/crm/inventories/${unitId}/`, { extra })).data;
  }
}
