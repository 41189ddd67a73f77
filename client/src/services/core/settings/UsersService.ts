import { BehaviorSubject, EMPTY, Observable, catchError, combineLatest, forkJoin, from, map, of, switchMap } from 'rxjs';
import type { ApiClient } from '../api/ApiClient';
import { cachedResource } from '../api/cachedResource';
import { fetchAllPages } from '../api/fetchAllPages';
import { ResourceService } from '../api/ResourceService';
import { EMPTY_PAGED_LIST, type PagedList } from '../api/types/apiTypes';
import type { Profile } from '../session/types/sessionTypes';
import { orderUsers } from './utils/orderUsers';

export type StaffUser = Profile & { avatar?: string | null; salary_amount?: string | null };

/** Staff users and sublessees of the tenant. */
export class UsersService extends ResourceService<StaffUser> {
  readonly users$: Observable<PagedList<StaffUser>>;
  private readonly all;
  private readonly individual$ = new BehaviorSubject<Set<number>>(new Set());

  constructor(
    api: ApiClient,
    private readonly signedIn$: Observable<unknown>,
  ) {
    super(api, 'v1/crm/users');
    this.all = cachedResource<PagedList<StaffUser>>(
      signedIn$,
      async () => {
        const list = await fetchAllPages<StaffUser>(api, this.getUrl(), { staff_or_sublease: true, is_active: '' });
        return { ...list, results: orderUsers(list.results) };
      },
      EMPTY_PAGED_LIST,
    );
    this.users$ = this.all.stream$;
  }

  listUsers(): void {
    this.all.reload();
  }

  getUser(id: number): void {
    if (this.individual$.value.has(id)) return;
    this.individual$.next(new Set([...this.individual$.value, id]));
  }

  /** The individually asked-for users; one that fails to load is left out. */
  getUsers$(): Observable<StaffUser[]> {
    const unset = Symbol('unset');
    let scope: unknown = unset;
    return combineLatest([this.signedIn$, this.individual$]).pipe(
      switchMap(([current, ids]) => {
        // Users asked for one by one belong to the company (and user) they were asked under.
        const moved = scope !== unset && current !== scope;
        scope = current;
        if (moved && ids.size) {
          this.individual$.next(new Set());
          return EMPTY;
        }
        return ids.size
          ? forkJoin([...ids].map((id) => from(this.get(id)).pipe(catchError(() => of(null)))))
          : of([] as (StaffUser | null)[]);
      }),
      map((users) => users.filter((user): user is StaffUser => user !== null)),
    );
  }

  override get(id: string | number): Promise<StaffUser> {
    return super.get(id, { params: { skip_error_handling: true } });
  }

  override async post(fields: unknown): Promise<StaffUser> {
    const user = await super.post(fields);
    this.listUsers();
    return user;
  }

  async attach(fields: unknown): Promise<StaffUser> {
    const { data } = await this.api.post<StaffUser>(this.getUrl('attach'), fields);
    this.listUsers();
    return data;
  }

  override async patch(id: string | number, changes: unknown): Promise<StaffUser> {
    const user = await super.patch(id, changes);
    this.listUsers();
    return user;
  }

  override async delete(id: string | number): Promise<unknown> {
    const answer = await super.delete(id);
    this.listUsers();
    return answer;
  }
}
