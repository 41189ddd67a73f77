import { formatDecimal, money, parseDecimal, wholePercentOf, ZERO } from '../../pricing';
import { ReferralStatus, type OrderReferral } from '../types/Order';

/** The agent's default share of the order's total, in percent. */
export const DEFAULT_SHARE_PERCENT = 10;

/** The share form of an order without one. */
export const EMPTY_SHARE: OrderReferral = Object.freeze({ id: null, agent: null, amount: '0', paid_amount: '0', status: ReferralStatus.PENDING });

/** The default amount: 10 % of the total, rounded to whole money units; nothing of a total that is missing or not positive. */
export function defaultShareAmount(total: unknown): string {
  const value = parseDecimal(total);
  return formatDecimal(value !== null && value > ZERO ? wholePercentOf(value, DEFAULT_SHARE_PERCENT) : ZERO, 0);
}

export const isSharePaid = (share: OrderReferral): boolean => share.status === ReferralStatus.PAID;

/** A paid share can no longer change; nor can anything on a read-only order. */
export const isShareLocked = (share: OrderReferral, orderDisabled: boolean): boolean => orderDisabled || isSharePaid(share);

/** A saved share the agent is still owed. */
export const isShareOwed = (share: OrderReferral): boolean => share.id != null && share.agent != null && !isSharePaid(share);

/** Paying needs a saved, unpaid share with something to pay. */
export const canPayShare = (share: OrderReferral): boolean => isShareOwed(share) && money(share.amount) > ZERO;

export type ShareAmountProblem = 'not_number' | 'negative' | 'above_total';

/** Why a typed amount cannot be the share, or null when it can. */
export function shareAmountProblem(amount: unknown, total: unknown): ShareAmountProblem | null {
  const value = parseDecimal(amount);
  if (value === null) return 'not_number';
  if (value < ZERO) return 'negative';
  const limit = parseDecimal(total);
  if (limit !== null && value > (limit > ZERO ? limit : ZERO)) return 'above_total';
  return null;
}

/** While an agent is set and unpaid, the share follows the total; otherwise it stays as it is. */
export function shareForTotal(share: OrderReferral, total: unknown): OrderReferral {
  if (share.agent == null || isSharePaid(share)) return share;
  const amount = defaultShareAmount(total);
  return share.amount === amount ? share : { ...share, amount };
}

/** The body a change of a saved share sends. */
export function sharePatch(share: OrderReferral, orderId: number): Record<string, unknown> {
  return { id: share.id, agent: share.agent, amount: String(share.amount ?? '0'), paid_amount: String(share.paid_amount ?? '0'), request: orderId };
}
