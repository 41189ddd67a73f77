import { Observable, tap } from 'rxjs';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { cachedResource } from '../../../services/core/api/cachedResource';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { DiscountRule, DiscountRuleFields, DiscountRuleMap } from '../types/DiscountRule';
import { rulesById } from '../utils/ruleLists';

const NO_RULES: DiscountRuleMap = new Map();

/**
 * The tenant's discount rules (`v1/crm/discounts`): loaded after sign-in, again after each
 * change made here, and replayed to late subscribers as a map by id. Deleted rules are kept in
 * the map: orders that used them still show and count them.
 */
export class DiscountRulesService extends ResourceService<DiscountRule> {
  readonly rules$: Observable<DiscountRuleMap>;
  private readonly all;
  /** The last map loaded for the signed-in user: a failed reload keeps it rather than empty the list. */
  private last: { user: unknown; rules: DiscountRuleMap } = { user: null, rules: NO_RULES };
  private user: unknown = null;

  constructor(api: ApiClient, signedIn$: Observable<unknown>) {
    super(api, 'v1/crm/discounts');
    this.all = cachedResource<DiscountRuleMap>(
      signedIn$.pipe(tap((user) => (this.user = user))),
      async () => {
        const user = this.user;
        const rules = rulesById((await fetchAllPages<DiscountRule>(api, this.getUrl())).results);
        this.last = { user, rules };
        return rules;
      },
      NO_RULES,
      () => (this.last.user === this.user ? this.last.rules : NO_RULES),
    );
    this.rules$ = this.all.stream$;
  }

  reload(): void {
    this.all.reload();
  }

  private async changed<T>(request: Promise<T>): Promise<T> {
    const answer = await request;
    this.reload();
    return answer;
  }

  override post(fields: DiscountRuleFields): Promise<DiscountRule> {
    return this.changed(super.post(fields));
  }

  override patch(id: number, changes: Partial<DiscountRuleFields>): Promise<DiscountRule> {
    return this.changed(super.patch(id, changes));
  }

  /** Marks the rule deleted (the service keeps the row). */
  override delete(id: number): Promise<unknown> {
    return this.changed(super.delete(id));
  }
}
