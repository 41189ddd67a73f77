import { BehaviorSubject, Observable, catchError, from, of, shareReplay, switchMap } from 'rxjs';
import type { ApiClient } from '../../services/core/api/ApiClient';
import { EMPTY_PAGED_LIST, type PagedList, type QueryParams } from '../../services/core/api/types/apiTypes';
import type { Inventory, InventoryStatistics, InventorySummary, UnavailableRow } from '../types/Inventory';
import type { ScheduleUnit } from '../types/Schedule';
import type { FilterStore } from './FilterStore';
import { NotifyingResource } from './NotifyingResource';

/** Units, with one shared list that every write reloads with the current query. */
export class InventoryService extends NotifyingResource<Inventory> {
  private readonly query$ = new BehaviorSubject<QueryParams>({ page: 1 });
  readonly list$: Observable<PagedList<Inventory>>;

  constructor(
    api: ApiClient,
    private readonly filters: FilterStore,
  ) {
    super(api, 'v1/crm/inventories');
    this.list$ = this.query$.pipe(
      switchMap((query) => from(this.list(query)).pipe(catchError(() => of(EMPTY_PAGED_LIST as PagedList<Inventory>)))),
      shareReplay({ bufferSize: 1, refCount: false }),
    );
  }

  /** Replaces the shared list's query (and so reloads it). */
  load(query: QueryParams = this.query$.value): void {
    this.query$.next({ ...query });
  }

  get query(): QueryParams {
    return this.query$.value;
  }

  protected afterWrite(): void {
    this.load();
  }

  async general(params?: QueryParams): Promise<InventoryStatistics> {
    return (await this.api.get<InventoryStatistics>(this.getUrl('general'), { params })).data;
  }

  async getGeneral(id: number): Promise<InventorySummary> {
    return (await this.api.get<InventorySummary>(this.getUrl(`${id}/general`))).data;
  }

  transfer(inventories: number[], rentalPoint: number) {
    return this.notifying(this.api.post(this.getUrl('transfer'), { inventories, rental_point: rentalPoint }));
  }

  /** Moves units to another product. */
  bulkUpdate(groupId: number, inventories: number[]) {
    return this.notifying(this.api.post(this.getUrl('bulk_update'), { id: groupId, inventories }));
  }

  /** Marks units sold (written off as sold); units on an open order line are refused. */
  sell(inventories: number[], price?: string) {
    return this.notifying(this.api.post(this.getUrl('sell'), price === undefined ? { inventories } : { inventories, price }));
  }

  importFile(file: Blob) {
    const form = new FormData();
    form.append('file', file);
    return this.notifying(this.api.post(this.getUrl('import'), form));
  }

  /**
   * Units not available in a period. The id list never goes into the query string: with an
   * order open it is stored under the order's filter key and the key is sent instead.
   */
  async listUnavailables(params: QueryParams): Promise<UnavailableRow[]> {
    const { id__in: ids, ...rest } = params;
    const query: QueryParams = { ...rest };
    if (ids !== undefined) {
      const key = await this.filters.store({ id__in: Array.isArray(ids) ? ids : String(ids).split(',').filter(Boolean).map(Number) });
      if (key) query.filter_key = key;
    }
    const { data } = await this.api.get<UnavailableRow[] | PagedList<UnavailableRow>>(this.getUrl('unavailables'), { params: query });
    return Array.isArray(data) ? data : (data?.results ?? []);
  }

  async schedules(params: QueryParams): Promise<PagedList<ScheduleUnit>> {
    return (await this.api.get<PagedList<ScheduleUnit>>(this.getUrl('schedules'), { params })).data;
  }

  async uploadImage(id: number, image: Blob | '') {
    const form = new FormData();
    form.append('image', image);
    return this.patch(id, form);
  }
}
