import type { RentType } from '../../orders/types/Order';
import { REWARD_ACTIONS, type RewardShares } from '../types/RewardShares';

/** The shares that differ from what was read (numbers compared as numbers). */
export function changedShares(before: RewardShares | null, after: RewardShares | null): Partial<RewardShares> {
  if (!after) return {};
  const changed: Partial<RewardShares> = {};
  for (const action of REWARD_ACTIONS) {
    const was = before?.[action] ?? null;
    const now = after[action] ?? null;
    if (was === null ? now !== null : now === null || Number(now) !== Number(was)) changed[action] = now;
  }
  return changed;
}

export interface RentalSettingsWrites {
  patchReward(orderId: number, shares: Partial<RewardShares>): Promise<unknown>;
  patchType(orderId: number, type: RentType): Promise<unknown>;
}

/**
 * Saves the dialog: the changed shares first, then the rent type when it changed (the type
 * rebuilds the order's schedule, so it goes last). Nothing unchanged is sent.
 */
export async function saveRentalSettings(
  writes: RentalSettingsWrites,
  orderId: number,
  shares: { before: RewardShares | null; after: RewardShares | null },
  type: { before: RentType; after: RentType },
): Promise<boolean> {
  const patch = changedShares(shares.before, shares.after);
  let changed = false;
  if (Object.keys(patch).length > 0) {
    await writes.patchReward(orderId, patch);
    changed = true;
  }
  if (type.after !== type.before) {
    await writes.patchType(orderId, type.after);
    changed = true;
  }
  return changed;
}
