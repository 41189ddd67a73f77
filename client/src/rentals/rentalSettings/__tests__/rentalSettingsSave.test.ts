import { describe, expect, it } from 'vitest';
import { RentType } from '../../orders/types/Order';
import type { RewardShares } from '../types/RewardShares';
import { changedShares, saveRentalSettings } from '../utils/saveRentalSettings';

const shares = (extra: Partial<RewardShares> = {}): RewardShares => ({ creation: 10, reservation: 0, collection: null, issue: 20, receivement: 5, ...extra });

function recorder() {
  const calls: string[] = [];
  return {
    calls,
    writes: {
      patchReward: async (orderId: number, patch: Partial<RewardShares>) => void calls.push(`reward ${orderId} ${JSON.stringify(patch)}`),
      patchType: async (orderId: number, type: RentType) => void calls.push(`type ${orderId} ${type}`),
    },
  };
}

describe('saving the rental settings', () => {
  it.each<[string, RewardShares | null, RentType, string[]]>([
    ['shares first, then the type', shares({ issue: 25, collection: 3 }), RentType.DAY, ['reward 7 {"collection":3,"issue":25}', 'type 7 1']],
    ['only the type', shares(), RentType.DAY, ['type 7 1']],
    ['only the shares', shares({ creation: null }), RentType.DURATION, ['reward 7 {"creation":null}']],
    ['nothing changed', shares(), RentType.DURATION, []],
    ['no shares for this user', null, RentType.DAY, ['type 7 1']],
  ])('%s', async (_name, after, type, expected) => {
    const { calls, writes } = recorder();
    const before = after ? shares() : null;
    await saveRentalSettings(writes, 7, { before, after }, { before: RentType.DURATION, after: type });
    expect(calls).toEqual(expected);
  });

  it('does not change the type when the shares are refused', async () => {
    const { calls, writes } = recorder();
    const refused = { ...writes, patchReward: async () => Promise.reject(new Error('refused')) };
    await expect(saveRentalSettings(refused, 7, { before: shares(), after: shares({ issue: 1 }) }, { before: RentType.DURATION, after: RentType.DAY })).rejects.toThrow('refused');
    expect(calls).toEqual([]);
  });

  it('compares shares as numbers, as the service may send them as text', () => {
    expect(changedShares(shares({ issue: '20' as unknown as number }), shares())).toEqual({});
  });
});
