import { BehaviorSubject } from 'rxjs';
import type { OrderReferral } from '../types/Order';
import { EMPTY_SHARE, defaultShareAmount, isShareOwed, isSharePaid, shareAmountProblem, shareForTotal, sharePatch, type ShareAmountProblem } from '../utils/agentShare';
import type { ReferralResource } from './ReferralResource';

export interface AgentShareState {
  loaded: boolean;
  /** The share as the block shows it (saved, or the empty form). */
  share: OrderReferral;
  busy: boolean;
  /** Why the last typed amount was refused. */
  problem: ShareAmountProblem | null;
}

type Referrals = Pick<ReferralResource, 'ofOrder' | 'post' | 'patch' | 'delete' | 'pay'>;

/**
 * The agent's share of one order: chosen agents and typed amounts are saved at once; while
 * the share is unpaid it follows the order's total (10 %), and the order's save writes that.
 */
export class AgentShare {
  readonly state$ = new BehaviorSubject<AgentShareState>({ loaded: false, share: EMPTY_SHARE, busy: false, problem: null });
  private total: string | null = null;
  private loadSeq = 0;

  constructor(
    private readonly orderId: number,
    private readonly referrals: Referrals,
  ) {}

  get state(): AgentShareState {
    return this.state$.value;
  }

  private set(patch: Partial<AgentShareState>): void {
    this.state$.next({ ...this.state, ...patch });
  }

  async load(): Promise<void> {
    const seq = ++this.loadSeq;
    const [first] = await this.referrals.ofOrder(this.orderId);
    if (seq === this.loadSeq) this.set({ loaded: true, share: first ?? EMPTY_SHARE, problem: null });
  }

  close(): void {
    this.loadSeq++;
  }

  /** The order's current total; a change of it resets an unpaid share to its default. */
  followTotal(total: string | null): void {
    const changed = this.total !== null && total !== this.total;
    this.total = total;
    if (changed && this.state.loaded) this.set({ share: shareForTotal(this.state.share, total), problem: null });
  }

  private async write(run: () => Promise<OrderReferral | null>): Promise<void> {
    this.loadSeq++;
    this.set({ busy: true });
    try {
      const saved = await run();
      this.set({ share: saved ?? EMPTY_SHARE, problem: null });
    } finally {
      this.set({ busy: false });
    }
  }

  /** Sets the agent with the default amount and saves the share; no agent deletes it. */
  chooseAgent(agentId: number | null): Promise<void> {
    if (agentId === null) return this.remove();
    const current = this.state.share;
    if (isSharePaid(current)) return Promise.resolve();
    const share = { ...current, agent: agentId, amount: defaultShareAmount(this.total) };
    return this.write(() =>
      share.id != null
        ? this.referrals.patch(share.id, sharePatch(share, this.orderId))
        : this.referrals.post({ agent: agentId, amount: share.amount, request: this.orderId }),
    );
  }

  /** Saves a typed amount; one above the total (or not a number) is refused and nothing is sent. */
  async setAmount(amount: unknown): Promise<void> {
    const share = this.state.share;
    if (isSharePaid(share) || share.id == null) return;
    const problem = shareAmountProblem(amount, this.total);
    if (problem) {
      this.set({ problem });
      return;
    }
    const next = { ...share, amount: String(amount) };
    await this.write(() => this.referrals.patch(share.id!, sharePatch(next, this.orderId)));
  }

  async remove(): Promise<void> {
    const share = this.state.share;
    if (isSharePaid(share)) return;
    if (share.id == null) {
      this.set({ share: EMPTY_SHARE, problem: null });
      return;
    }
    await this.write(async () => {
      await this.referrals.delete(share.id!);
      return null;
    });
  }

  /** Writes the share as it stands, then pays it. */
  async pay(): Promise<void> {
    const share = this.state.share;
    if (!isShareOwed(share)) return;
    await this.write(async () => {
      await this.referrals.patch(share.id!, sharePatch(share, this.orderId));
      const paid = await this.referrals.pay(share.id!, this.orderId);
      // The pay answer should be the share; when it is not, read the share again.
      return paid?.id != null ? paid : ((await this.referrals.ofOrder(this.orderId))[0] ?? null);
    });
  }

  /** After the order is saved: writes the amount an unpaid share now holds. */
  async saveWithOrder(): Promise<void> {
    const share = this.state.share;
    if (!isShareOwed(share)) return;
    const saved = await this.referrals.patch(share.id!, sharePatch(share, this.orderId), { params: { skip_error_handling: true } });
    if (saved && saved.id === this.state.share.id) this.set({ share: saved });
  }
}
