/** The share of the order's reward each action earns (`<id>/reward/`). */
export interface RewardShares {
  creation: number | null;
  reservation: number | null;
  collection: number | null;
  issue: number | null;
  receivement: number | null;
}

export const REWARD_ACTIONS: (keyof RewardShares)[] = ['creation', 'reservation', 'collection', 'issue', 'receivement'];
