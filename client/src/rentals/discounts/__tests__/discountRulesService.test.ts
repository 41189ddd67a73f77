import { BehaviorSubject, firstValueFrom, skip } from 'rxjs';
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { DiscountRulesService } from '../services/DiscountRulesService';
import { DiscountRuleKind, type DiscountRule } from '../types/DiscountRule';
import { offeredRules, rulesById } from '../utils/ruleLists';

const rule = (id: number, name: string, extra: Partial<DiscountRule> = {}): DiscountRule =>
  ({ id, name, discount: '10', discount_type: 0, type: 0, deleted: false, ...extra });

/** A rule list service over a scripted service that keeps the rules and records each call. */
function setup() {
  const calls: string[] = [];
  let rules: DiscountRule[] = [rule(1, 'Regular'), rule(2, 'Old', { deleted: true })];
  let failLists = false;
  const answer = async (method: string, url: string, body?: unknown) => {
    calls.push(`${method} ${url}`);
    if (method === 'get' && failLists) throw Object.assign(new Error('down'), { response: { status: 503, data: {} } });
    if (method === 'post') rules = [...rules, { ...rule(3, 'New'), ...(body as object) }];
    if (method === 'delete') rules = rules.map((r) => (r.id === 1 ? { ...r, deleted: true } : r));
    return { data: method === 'get' ? { count: rules.length, next: null, results: rules } : rules[rules.length - 1] };
  };
  const api = {
    get: (url: string) => answer('get', url),
    post: (url: string, body: unknown) => answer('post', url, body),
    patch: (url: string, body: unknown) => answer('patch', url, body),
    delete: (url: string) => answer('delete', url),
  } as unknown as ApiClient;
  const signedIn$ = new BehaviorSubject<number | null>(null);
  const service = new DiscountRulesService(api, signedIn$);
  return { service, signedIn$, calls, failLists: (on: boolean) => (failLists = on) };
}

describe('discount rules service', () => {
  it('publishes nothing while signed out, loads once after sign-in and replays to late subscribers', async () => {
    const { service, signedIn$, calls } = setup();
    expect((await firstValueFrom(service.rules$)).size).toBe(0);
    signedIn$.next(7);
    const loaded = await firstValueFrom(service.rules$.pipe(skip(1)));
    expect([...loaded.keys()]).toEqual([1, 2]);
    expect(await firstValueFrom(service.rules$)).toBe(loaded);
    expect(calls).toEqual(['get /v1/crm/discounts/']);
  });

  it('reloads after each change and keeps the last list when a reload fails', async () => {
    const { service, signedIn$, calls, failLists } = setup();
    signedIn$.next(7);
    const seen: number[][] = [];
    service.rules$.subscribe((rules) => seen.push([...rules.values()].filter((r) => !r.deleted).map((r) => r.id)));
    await new Promise((resolve) => setTimeout(resolve, 0));
    await service.post({ name: 'New', discount: '5', discount_type: 0, type: 0 });
    await new Promise((resolve) => setTimeout(resolve, 0));
    await service.delete(1);
    await new Promise((resolve) => setTimeout(resolve, 0));
    failLists(true);
    service.reload();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(seen).toEqual([[1], [1, 3], [3], [3]]);
    expect(calls).toContain('delete /v1/crm/discounts/1/');
    signedIn$.next(null);
    expect((await firstValueFrom(service.rules$)).size).toBe(0);
  });
});

describe('rule lists', () => {
  const rules = rulesById([rule(5, 'Beta'), rule(4, 'Alpha', { type: DiscountRuleKind.PROMOTION }), rule(6, 'Gone', { deleted: true }), { name: 'no id' } as DiscountRule]);

  it.each([
    ['all offered, by name', undefined, undefined, [4, 5]],
    ['discounts only', DiscountRuleKind.ARBITRARY, undefined, [5]],
    ['promo codes only', DiscountRuleKind.PROMOTION, undefined, [4]],
    ['a deleted rule the record holds stays offered', DiscountRuleKind.ARBITRARY, 6, [5, 6]],
  ])('%s', (_name, kind, keep, ids) => {
    expect(offeredRules(rules, kind, keep).map((r) => r.id)).toEqual(ids);
  });
});
