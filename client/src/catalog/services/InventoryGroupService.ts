import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import type { PagedList, QueryParams, RequestOptions } from '../../services/core/api/types/apiTypes';
import type { Inventory } from '../types/Inventory';
import type { GroupStatusRow, InventoryGroup } from '../types/InventoryGroup';

/** Every JSON body of a product carries this; the picture-only multipart body does not. */
const POINTS = [0];

const withPoints = (body: unknown) => (body instanceof FormData ? body : { ...(body as object), points: POINTS });

/** Products. */
export class InventoryGroupService extends ResourceService<InventoryGroup> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/groups');
  }

  override post(body: unknown, options?: RequestOptions) {
    return super.post(withPoints(body), options);
  }

  override patch(id: string | number, body: unknown, options?: RequestOptions) {
    return super.patch(id, withPoints(body), options);
  }

  /** The separate multipart request that carries only the picture (a file, or '' to remove it). */
  uploadImage(id: number, image: Blob | '') {
    const form = new FormData();
    form.append('image', image);
    return this.patch(id, form);
  }

  async listStatuses(groupIds: number[]): Promise<GroupStatusRow[]> {
    if (groupIds.length === 0) return [];
    const { data } = await this.api.get<GroupStatusRow[] | PagedList<GroupStatusRow>>(this.getUrl('statuses'), {
      params: { group__in: groupIds, skip_loader: true },
    });
    return Array.isArray(data) ? data : (data?.results ?? []);
  }

  async listStates(params?: QueryParams): Promise<unknown> {
    return (await this.api.get(this.getUrl('states'), { params })).data;
  }

  async listInventories(id: number, params?: QueryParams): Promise<PagedList<Inventory>> {
    return (await this.api.get<PagedList<Inventory>>(this.getUrl(`${id}/inventories`), { params })).data;
  }
}
