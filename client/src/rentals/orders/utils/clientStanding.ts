import { type Decimal, money } from '../../pricing';

/** What the order editor needs of a rating (a `CLIENT_TICKS` entry). */
export interface RatingRule {
  id: number;
  blacklist?: boolean | null;
  debt_limit?: unknown;
}

/** What the order editor needs of a client to judge it. */
export interface ClientRecordLike {
  ticks?: Array<{ tick: number } | number> | null;
  overdue_rentals_amount?: unknown;
}


/** The client's ratings as records; relations whose rating is unknown are left out. */
export function ratingsOf<R extends RatingRule>(client: ClientRecordLike, ratingById: Record<string, R | undefined>): R[] {
  return (client.ticks ?? []).flatMap((relation) => {
    const rating = ratingById[typeof relation === 'number' ? relation : relation?.tick];
    return rating ? [rating] : [];
  });
}

/** The overdue debt a client may carry: the tenant's limit, raised by any of the client's ratings (exact; empty counts as 0). */
export function debtLimit(tenantLimit: unknown, ratings: RatingRule[]): Decimal {
  return ratings.reduce((limit, rating) => {
    const own = money(rating.debt_limit);
    return own > limit ? own : limit;
  }, money(tenantLimit));
}

export interface ClientStanding<R extends RatingRule = RatingRule> {
  ratings: R[];
  blacklisted: boolean;
  /** Has any overdue debt at all (the debtor mark). */
  debtor: boolean;
  /** The overdue debt is above what the tenant and the client's ratings allow (the debt warning). */
  overLimit: boolean;
}

/** How the client stands for a new rental: blacklist, overdue debt and the debt limit. */
export function clientStanding<R extends RatingRule>(client: ClientRecordLike, ratingById: Record<string, R | undefined>, tenantLimit: unknown): ClientStanding<R> {
  const ratings = ratingsOf(client, ratingById);
  const overdue = money(client.overdue_rentals_amount);
  return {
    ratings,
    blacklisted: ratings.some((rating) => rating.blacklist === true),
    debtor: overdue > 0n,
    overLimit: overdue > debtLimit(tenantLimit, ratings),
  };
}
